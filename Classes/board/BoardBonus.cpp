#include "board/Board.h"

#include <algorithm>

#include "board/CandySprite.h"
#include "core/CandyList.h"
#include "core/Math.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Timeline.h"
#include "engine/ui/LayoutLoader.h"
#include "level/Level.h"
#include "scene/GameState.h"

bool Board::bonusConverted = false;

namespace {

constexpr const char* kWinAnimationFile = "res/Animation/WinAnimation.csb";
constexpr float kWinAnimationX = 360.f;
constexpr float kWinAnimationY = 600.f;
constexpr int kWinAnimationZ = 15;
// Longer after conversions, so the player sees the new stripes before they go off.
constexpr float kPauseAfterConversion = 0.8f;
constexpr float kPauseBetweenSteps = 0.3f;
constexpr int kSpecialsPerStep = 5;
constexpr float kSpecialSpacing = 0.25f;
constexpr int kMaxConversionsPerStep = 30;
constexpr float kConversionSpacing = 0.1f;
// A timed level spends its seconds in blocks of this size.
constexpr int kSecondsPerConversion = 5;
// Bonus time spends at most this many moves (or blocks of seconds); the rest are dropped, so it
// ends within a minute or so whatever the level gives.
constexpr int kMaxBonusConversions = 50;

bool isConvertible(const CandySprite* candy) {
    return isOrdinaryCandy(candy->type) && candy->cell != nullptr && candy->cell->iceLevel == 0;
}

// Each goes off alone, so each scores as a cascade step of its own.
void setOffSpecials(List<CandyList*>& queue, List<CandySprite*>& specials) {
    for (int i = 0; i < kSpecialsPerStep && !specials.isEmpty(); ++i) {
        const int pick = Math::random(specials.count);
        auto* list = new CandyList(1);
        list->candies.add(specials[pick]);
        list->reason = ExplosionReason::SpecialEffect;
        list->delay = static_cast<float>(i) * kSpecialSpacing;
        queue.add(list);
        specials.removeAt(pick);
    }
}

}  // namespace

// One move, or one block of seconds, becomes a striped candy.
void Board::convertLater(CandySprite* candy, int index) {
    ++movingCount;
    runAction(qz::Sequence::create(
        qz::DelayTime::create(static_cast<float>(index) * kConversionSpacing),
        qz::CallFunc::create([this, candy] {
            const int spent = level->isMoveLimited ? 1 : kSecondsPerConversion;
            level->movesLeft = std::max(0, level->movesLeft - spent);
            if (stepCallback) {
                stepCallback();
            }
            convertCandy(candy, Math::random() ? ConvertTo::RowStripe : ConvertTo::ColumnStripe);
            --movingCount;
        })));
}

void Board::convertRemainingMoves(List<CandySprite*>& ordinary) {
    const int left = level->movesLeft;
    const int wanted =
        level->isMoveLimited ? left : (left + kSecondsPerConversion - 1) / kSecondsPerConversion;
    const int conversions = std::min(wanted, kMaxConversionsPerStep);
    for (int i = 0; i < conversions && !ordinary.isEmpty(); ++i) {
        const int pick = Math::random(ordinary.count);
        convertLater(ordinary[pick], i);
        ordinary.removeAt(pick);
    }
}

void Board::startEndedAnimation() {
    if (!GameState::_isEnded || GameState::_isEndedAnimation) {
        return;
    }
    GameState::_isEndedAnimation = true;
    qz::Node* node = qz::LayoutLoader::createNode(kWinAnimationFile);
    qz::Timeline* timeline =
        node != nullptr ? qz::LayoutLoader::createTimeline(kWinAnimationFile) : nullptr;
    if (timeline == nullptr) {
        // The loader has said what is wrong with the file; the level still has to finish.
        endEndedAnimation();
        return;
    }
    node->setPosition(qz::Vec2(kWinAnimationX, kWinAnimationY));
    addChild(node, kWinAnimationZ);
    // Control passes to the bonus before the node is removed, and the node stays on screen until
    // the timeline reaches its last frame.
    timeline->setLastFrameCallFunc([this, node] {
        endEndedAnimation();
        node->removeFromParentAndCleanup(true);
    });
    node->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);
}

void Board::endEndedAnimation() {
    GameState::_isEndedAnimation = false;
    // Candies dropping during the bonus time may be of any colour.
    level->colorCount = Level::kMaxColors;
    for (int i = 0; i < Level::kMaxColors; ++i) {
        level->colors[i] = i + 1;
    }
    startBonusTime();
}

void Board::startBonusTime() {
    if (!GameState::_isEnded || GameState::_isBonusTime || level->movesLeft <= 0) {
        return;
    }
    GameState::_isBonusTime = true;
    hintTimer = 0.f;
    const int most = kMaxBonusConversions * (level->isMoveLimited ? 1 : kSecondsPerConversion);
    level->movesLeft = std::min(level->movesLeft, most);
}

void Board::updateBonusTime(float dt) {
    if (movingCount > 0) {
        return;
    }
    const Step step = stepExplodeOrDrop(dt);
    if ((step == Step::Idle && state == State::Ended) ||
        (step == Step::Settled && dyingCount < 1)) {
        stepBonusTime(dt);
    }
}

void Board::stepBonusTime(float dt) {
    hintTimer += dt;
    if (hintTimer < (bonusConverted ? kPauseAfterConversion : kPauseBetweenSteps)) {
        return;
    }
    comboCount = 0;
    hintTimer = 0.f;
    List<CandySprite*> specials;
    getAliveCandies([](CandyAndTargetID id) { return isSpecialCandy(id); }, specials);
    if (!specials.isEmpty()) {
        setOffSpecials(explosionLists, specials);
        state = State::Explode;
        bonusConverted = false;
        return;
    }
    // The query already leaves out candies that cannot explode or are moving.
    List<CandySprite*> ordinary;
    getAliveCandies2(isConvertible, ordinary);
    bonusConverted = true;
    // Nothing left to convert while moves remain would otherwise wait for ever.
    if (level->movesLeft < 1 || ordinary.isEmpty()) {
        endBonusTime();
        return;
    }
    convertRemainingMoves(ordinary);
}

void Board::endBonusTime() {
    if (GameState::_isEnded && GameState::_isBonusTime) {
        GameState::_isBonusTime = false;
    }
}
