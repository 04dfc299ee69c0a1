/*
 * Presents a won level as a timed show: stars drop in, fireworks burst, the gold rises and the
 * play button grows. The constructor finds the widgets and puts the stars in their hidden starting
 * state; the setters then fill texts and start actions, and need a complete layout because they
 * don't test for null. setStar(), setGold() and showPlayButton() each start their own timers, so
 * they must be given the same star count and be called together for the steps to line up.
 */
#include "dialog/GameWinDialog.h"

#include <cstdio>
#include <string>

#include "data/SoundManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/EaseSineIn.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kLayout = "res/GameWinDlg.csb";
constexpr const char* kParticleTexture = "particle/particle_yuanhua.png";
constexpr float kStarStartScale = 4.f;
constexpr float kStarGap = 0.5f;
constexpr float kStarLandTime = 0.5f;
constexpr float kFireworkGap = 0.5f;
constexpr float kFireworkStart = 0.1f;
constexpr float kFirstWinFontScale = 1.3f;
constexpr float kFirstWinTitleDrop = 20.f;
constexpr float kFirstWinScoreDrop = 26.f;
constexpr float kCoinDrop = 250.f;
constexpr float kCoinRiseTime = 0.5f;
constexpr float kGrowTime = 0.6f;
constexpr float kGrowPeriod = 0.3f;
constexpr float kPulseScale = 1.2f;
constexpr float kPulseTime = 0.8f;

// The coin panel and the play button arrive once the last earned star has landed.
float afterStars(int starCount) {
    // For 3 stars this gives 0.5 * 3 + 0.5 = 2 s. The third star starts at 1 s and lands at 1.5 s,
    // which leaves half a second of rest; with no stars the wait is 0.5 s.
    return kStarGap * static_cast<float>(starCount) + kStarGap;
}

// Both changes are relative to the present state, so a second call on the same text would enlarge
// and lower it again. A font size of 30 becomes 39.
void enlarge(qz::Text* text, float drop) {
    text->setFontSize(text->getFontSize() * kFirstWinFontScale);
    text->setPositionY(text->getPositionY() - drop);
}

}  // namespace

GameWinDialog::GameWinDialog() {
    initWithMask(true, kDialogMask);
    // Loaded before the fireworks need it.
    qz::TextureCache::getInstance()->addImage(kParticleTexture);
    rootNode = addLayout(kLayout);
    if (rootNode == nullptr) {
        return;
    }
    closeButton = requireWidget<qz::Button>(rootNode, "btn_close");
    playButton = requireWidget<qz::Button>(rootNode, "btn_play");
    levelLabel =
        requireWidget<qz::Text>(requireWidget<qz::Node>(rootNode, "ig_title"), "lbl_level");
    scoreTitle = requireWidget<qz::Text>(rootNode, "lbl_score_title");
    bestLabel = requireWidget<qz::Text>(rootNode, "lbl_highscore");
    bestTitle = requireWidget<qz::Text>(rootNode, "lbl_highscore_title");
    scoreLabel = requireWidget<qz::Text>(rootNode, "lbl_score");
    qz::Node* starPanel = requireWidget<qz::Node>(rootNode, "ig_star");
    for (size_t i = 0; i < stars.size(); ++i) {
        stars[i] = requireWidget<qz::ImageView>(starPanel, "star" + std::to_string(i + 1));
    }
    coinPanel = requireWidget<qz::ImageView>(rootNode, "ig_coin");
    coinLabel = requireWidget<qz::Text>(coinPanel, "lbl_coin");
    if (!hasLayout()) {
        return;
    }
    for (size_t i = 0; i < stars.size(); ++i) {
        // The layout's scale is the size the star lands at, so it is saved before the start scale
        // overwrites it.
        starScales[i] = stars[i]->getScale();
        stars[i]->setScale(kStarStartScale);
        stars[i]->setVisible(false);
    }
    // The layout's systems would burst on entering the scene; only three stars set them off.
    for (size_t i = 0; i < fireworks.size(); ++i) {
        // These are optional, unlike the widgets above: a missing child or one of another type
        // gives null, which setStar() skips.
        fireworks[i] = dynamic_cast<qz::ParticleSystem*>(
            rootNode->getChildByName("Particle_" + std::to_string(i + 1)));
        if (fireworks[i] != nullptr) {
            fireworks[i]->stopSystem();
        }
    }
    closeButton->addClickEventListener([this](qz::Ref*) {
        SoundManager::playEffectSound(SoundManager::game_buttonclick);
        leaveThen(closeClicked);
    });
    playButton->addClickEventListener([this](qz::Ref*) {
        SoundManager::playEffectSound(SoundManager::game_buttonclick);
        leaveThen(playClicked);
    });
}

GameWinDialog::~GameWinDialog() = default;

// The first star starts at once and the others follow by delay. A count of 0 or less leaves all
// stars hidden, as the constructor set them.
void GameWinDialog::setStar(int count) {
    if (count <= 0) {
        return;
    }
    stars[0]->setVisible(true);
    stars[0]->runAction(qz::EaseSineIn::create(qz::ScaleTo::create(kStarLandTime, starScales[0])));
    // Star i waits i * 0.5 s, just the time the one before it needs to land, so with 3 stars the
    // later two start at 0.5 s and 1 s. Show comes after the wait, or the star would hang there at
    // four times the normal scale. The size test keeps a larger count inside the array.
    for (size_t i = 1; i < stars.size() && static_cast<int>(i) < count; ++i) {
        stars[i]->runAction(qz::Sequence::create(
            qz::DelayTime::create(kStarGap * static_cast<float>(i)), qz::Show::create(),
            qz::EaseSineIn::create(qz::ScaleTo::create(kStarLandTime, starScales[i]))));
    }
    if (count != 3) {
        return;
    }
    for (size_t i = 0; i < fireworks.size(); ++i) {
        qz::ParticleSystem* burst = fireworks[i];
        if (burst == nullptr) {
            continue;
        }
        burst->stopSystem();
        // It removes itself once it has burst, so the dialog lets go of it here.
        fireworks[i] = nullptr;
        // The five bursts start at 0.1, 0.6, 1.1, 1.6 and 2.1 s, so the first three go off before
        // the last star has landed.
        runAction(qz::Sequence::create(
            qz::DelayTime::create(kFireworkGap * static_cast<float>(i) + kFireworkStart),
            qz::CallFunc::create([burst] {
                // Switched on only at the burst: a stopped system with no particles could count as
                // finished and be removed before its turn.
                burst->setAutoRemoveOnFinish(true);
                burst->resetSystem();
            })));
    }
}

std::string GameWinDialog::formatThousands(int value) {
    const std::string digits = std::to_string(value);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // Counts the digits from this one to the end. A comma goes in front of a digit when that
        // count is a multiple of 3, except at the very start: 1234567 gets commas where 6 and 3
        // digits are left.
        const size_t left = digits.size() - i;
        if (i > 0 && left % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

void GameWinDialog::setLevel(int level) {
    // The longest int takes 11 characters with its sign, so the text needs at most 18 bytes with
    // the closing zero.
    char text[32];
    std::snprintf(text, sizeof text, "Level %d", level);
    levelLabel->setString(text);
}

void GameWinDialog::setScore(int score) {
    scoreLabel->setString(formatThousands(score));
}

void GameWinDialog::setBestScore(int best) {
    bestLabel->setString(formatThousands(best));
}

// Call this once per dialog, since enlarge() builds on the size and place the texts already have.
void GameWinDialog::setFirstWin() {
    bestLabel->setVisible(false);
    bestTitle->setVisible(false);
    enlarge(scoreTitle, kFirstWinTitleDrop);
    enlarge(scoreLabel, kFirstWinScoreDrop);
}

void GameWinDialog::setGold(int gold, int starCount) {
    if (gold < 1) {
        coinPanel->setVisible(false);
        return;
    }
    coinLabel->setString("+" + std::to_string(gold));
    // The resting place is kept before the panel is moved 250 down, as it is the target of the
    // rise. The panel stays hidden during the wait so it isn't seen at the lower place.
    const qz::Vec2 place = coinPanel->getPosition();
    coinPanel->setVisible(false);
    coinPanel->setPositionY(place.y - kCoinDrop);
    coinPanel->runAction(
        qz::Sequence::create(qz::DelayTime::create(afterStars(starCount)), qz::Show::create(),
                             qz::EaseSineIn::create(qz::MoveTo::create(kCoinRiseTime, place))));
}

void GameWinDialog::showPlayButton(int starCount) {
    playButton->setScale(0.f);
    playButton->runAction(qz::Sequence::create(
        qz::DelayTime::create(afterStars(starCount)),
        qz::EaseElasticOut::create(qz::ScaleTo::create(kGrowTime, 1.f), kGrowPeriod),
        qz::CallFunc::create([this] {
            // An endless action can't be a step of the sequence, so the pulse is started from its
            // last step. With 3 stars that is after 2 + 0.6 = 2.6 s; each pulse then takes 1.6 s,
            // up to 1.2 and back to 1.
            playButton->runAction(qz::RepeatForever::create(
                qz::Sequence::create(qz::ScaleTo::create(kPulseTime, kPulseScale),
                                     qz::ScaleTo::create(kPulseTime, 1.f))));
            if (playButtonShown) {
                playButtonShown();
            }
        })));
}

void GameWinDialog::leaveThen(const std::function<void()>& callback) {
    // Leaving the scene may drop the last reference while this handler still runs.
    retain();
    removeFromParent();
    // The callback lives in this dialog, so it has to run before the reference taken above is
    // given back.
    if (callback) {
        callback();
    }
    autorelease();
}
