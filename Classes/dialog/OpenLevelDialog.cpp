/*
 * Presents a level before play, with its stars, goals, limit and tip, and starts the game scene
 * from the play button. initWithLevel() keeps the plain pointer to the level, and the gift reads
 * and changes that level later, so the level must outlive the dialog. Opening the gift lets the
 * level choose boosters, then draws what it finds in selectedBoosters. Creation fails only on a
 * null level or without the mask or the layout; the other parts of the layout are optional.
 */
#include "dialog/OpenLevelDialog.h"

#include <new>
#include <string>

#include "data/GameData.h"
#include "data/SoundManager.h"
#include "dialog/LevelBoosterImages.h"
#include "effects/GainLabel.h"
#include "engine/base/FinishCreate.h"
#include "engine/core/Director.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "level/Level.h"
#include "level/LevelFeatures.h"
#include "level/LevelManager.h"
#include "platform/AdsControl.h"
#include "scene/GamePlayScene.h"
#include "scene/TargetBar.h"
#include "scene/TargetNode.h"

namespace {

constexpr const char* kLayout = "res/OpenLevelDlg.csb";
constexpr const char* kGiftSkeleton = "res/Animation/liwu.json";
constexpr const char* kGiftAtlas = "res/Animation/liwu.atlas";
constexpr const char* kGiftAnimation = "liwu";
constexpr const char* kGiftAnimationName = "giftanimation";
constexpr const char* kGiftStars = "res/effect/giftstar.plist";
constexpr int kGiftButtonZOrder = 2;
constexpr int kGiftStarsZOrder = 100;
constexpr int kGiftBoosters = 2;
constexpr float kBoosterSpacing = 160.f;
constexpr float kBoosterScale = 1.3f;
constexpr float kGiftAdDelay = 0.8f;
constexpr float kPlayFadeTime = 1.0f;
constexpr int kStarCount = 3;
constexpr float kGoalSpacing = 110.f;
constexpr float kGoalScale = 0.9f;
constexpr int kGiftGain = 1;

std::string limitText(const Level& level) {
    // One field serves both kinds of level: moveCount is a number of moves, or the time when the
    // level isn't limited by moves.
    return level.isMoveLimited ? "Moves: " + std::to_string(level.moveCount)
                               : "Time: " + TargetBar::clockText(level.moveCount);
}

}  // namespace

OpenLevelDialog* OpenLevelDialog::createWithLevel(Level* level) {
    auto* dialog = new (std::nothrow) OpenLevelDialog();
    return qz::finishCreate(dialog, dialog != nullptr && dialog->initWithLevel(level));
}

bool OpenLevelDialog::initWithLevel(Level* levelToPlay) {
    if (levelToPlay == nullptr || !initWithMask(true, kDialogMask)) {
        return false;
    }
    level = levelToPlay;
    rootNode = addLayout(kLayout);
    if (rootNode == nullptr) {
        return false;
    }
    if (qz::Node* title = rootNode->getChildByName("ig_title")) {
        if (auto* label = dynamic_cast<qz::Text*>(title->getChildByName("lbl_level"))) {
            label->setString("Level " + std::to_string(level->number));
        }
    }
    if (auto* closeButton = dynamic_cast<qz::Button*>(rootNode->getChildByName("btn_close"))) {
        closeButton->addClickEventListener([this](qz::Ref*) {
            SoundManager::playEffectSound(SoundManager::game_buttonclick);
            close(nullptr);
        });
    }
    if (qz::Node* starPanel = rootNode->getChildByName("ig_star")) {
        const int stars = GameData::getInstance()->getLevelStar(level->number);
        for (int i = 0; i < kStarCount; ++i) {
            if (qz::Node* star = starPanel->getChildByName("star" + std::to_string(i + 1))) {
                // The names count from 1 and i from 0: with 2 stars earned, star1 and star2 show
                // and star3 is hidden.
                star->setVisible(stars > i);
            }
        }
    }
    showGoals();
    if (auto* limit = dynamic_cast<qz::Text*>(rootNode->getChildByName("lbl_limit"))) {
        limit->setString(limitText(*level));
    }
    if (auto* tip = dynamic_cast<qz::Text*>(rootNode->getChildByName("lbl_tip"))) {
        tip->setString(LevelFeatures::tipFor(*level, *LevelManager::getInstance()));
        // A level without a tip hides the label instead of leaving an empty one.
        tip->setVisible(!tip->getString().empty());
    }
    giftPanel = rootNode->getChildByName("nd_panel");
    if (giftPanel != nullptr) {
        // It stays hidden until onClickGift() has filled it with the chosen boosters.
        giftPanel->setVisible(false);
    }
    giftButton = dynamic_cast<qz::Button*>(rootNode->getChildByName("btn_gift"));
    if (giftButton != nullptr) {
        giftButton->setLocalZOrder(kGiftButtonZOrder);
        giftButton->addClickEventListener([this](qz::Ref* sender) { onClickGift(sender); });
    }
    if (qz::Node* marker = rootNode->getChildByName("nd_gift")) {
        // The node only marks where the gift animation goes.
        marker->setVisible(false);
        if (auto* animation =
                qz::SkeletonAnimation::createWithJsonFile(kGiftSkeleton, kGiftAtlas)) {
            animation->setAnimation(0, kGiftAnimation, true);
            // onClickGift() finds the animation again by this name, as no member keeps it.
            animation->setName(kGiftAnimationName);
            animation->setCompleteListener([](int, int) {});
            // The animation is lowered by half its height from the marker: one 200 high is placed
            // 100 below it.
            animation->setPosition(
                qz::Vec2(marker->getPositionX(),
                         marker->getPositionY() - animation->getContentSize().height / 2.f));
            rootNode->addChild(animation);
        }
    }
    if (giftButton != nullptr) {
        // Only the copy is seen and tapped, and it hides itself so the gift opens once.
        if (auto* copy = dynamic_cast<qz::Button*>(giftButton->clone())) {
            // The copy becomes a child of rootNode like the original, so the same position puts it
            // in the same spot.
            copy->setPosition(giftButton->getPosition());
            copy->addClickEventListener([this, copy](qz::Ref*) {
                onClickGift(copy);
                copy->setVisible(false);
            });
            rootNode->addChild(copy);
        }
        giftButton->setVisible(false);
    }
    if (auto* playButton = dynamic_cast<qz::Button*>(rootNode->getChildByName("btn_play"))) {
        playButton->addClickEventListener([this](qz::Ref*) {
            // The game scene is pushed on top and the present one stays beneath it, so without
            // closing first the player would come back to this dialog.
            close(nullptr);
            SoundManager::playEffectSound(SoundManager::game_buttonclick);
            qz::Director::getInstance()->pushScene(
                qz::TransitionFade::create(kPlayFadeTime, GamePlayScene::createScene()));
        });
    }
    return true;
}

// Opens the gift. The sender is the tapped button; it is used only to place the stars, so a null
// or parentless one costs just that effect.
void OpenLevelDialog::onClickGift(qz::Ref* sender) {
    SoundManager::playEffectSound(SoundManager::game_openGift);
    if (giftButton != nullptr) {
        giftButton->setVisible(false);
    }
    // Has to come before the panel is filled, which reads the result. The choice is kept in the
    // level, not in the dialog, so it is still there after closing.
    level->selectBoosters(kGiftBoosters);
    if (qz::Node* animation = rootNode->getChildByName(kGiftAnimationName)) {
        animation->setVisible(false);
        animation->removeAllChildren();
    }
    auto* button = dynamic_cast<qz::Node*>(sender);
    if (button != nullptr && button->getParent() != nullptr) {
        if (auto* stars = qz::ParticleSystemQuad::create(kGiftStars)) {
            // Beside the button, not on it: the tapped gift hides itself at once, and its stars
            // would go with it.
            stars->setAutoRemoveOnFinish(true);
            stars->setPosition(button->getPosition());
            button->getParent()->addChild(stars, kGiftStarsZOrder);
        }
    }
    if (giftPanel != nullptr) {
        const List<int>& boosters = level->selectedBoosters;
        const qz::Size size = giftPanel->getContentSize();
        // Centres the row in the panel. Two boosters in a panel 400 wide start at 200 - 160 / 2 =
        // 120, and the second goes to 280.
        const float first =
            size.width / 2.f - static_cast<float>(boosters.count - 1) * kBoosterSpacing / 2.f;
        for (int i = 0; i < boosters.count; ++i) {
            const int kind = boosters[i];
            // The check keeps the picture index in range. The place depends on i, so a skipped
            // kind leaves a gap and the others don't move.
            if (kind < 0 || kind >= kLevelBoosterKinds) {
                continue;
            }
            if (qz::Sprite* picture = qz::Sprite::create(szLevelBoosterImages[kind])) {
                picture->setPosition(
                    qz::Vec2(first + static_cast<float>(i) * kBoosterSpacing, size.height / 2.f));
                picture->setScale(kBoosterScale);
                giftPanel->addChild(picture);
                GainLabel::markOn(picture, kGiftGain);
            }
        }
        // Shown only now, with the pictures already in it.
        giftPanel->setVisible(true);
    }
    AdsControl::delayFullAds(kGiftAdDelay, 0);
}

void OpenLevelDialog::showGoals() {
    qz::Node* goals = rootNode->getChildByName("nd_goals");
    if (goals == nullptr) {
        return;
    }
    // Centres the row on the holder's origin: three goals go to x = -110, 0 and 110, a single one
    // to 0.
    const float first = -static_cast<float>(level->targetCount - 1) * kGoalSpacing / 2.f;
    for (int i = 0; i < level->targetCount; ++i) {
        TargetNode* goal = TargetNode::createNode(level->initialTargets[i]);
        // A goal whose node can't be made leaves its place empty, and the rest keep theirs.
        if (goal == nullptr) {
            continue;
        }
        goal->resetState();
        goal->setScale(kGoalScale);
        goal->setPosition(first + static_cast<float>(i) * kGoalSpacing, 0.f);
        goals->addChild(goal);
    }
}
