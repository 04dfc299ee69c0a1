/*
 * Points out a good swap to the player and reshuffles the candies. checkAndGetHints ranks the
 * possible swaps by canSwapCandies' result and remembers the best pair, which showHints nudges and
 * clearHints resets. shakeCandies exchanges candies in the grid at once; the sprites then fly to
 * cells they already belong to, with `shaking` set meanwhile.
 */
#include "board/Board.h"
#include "board/Ranking.h"

#include "board/CandySprite.h"
#include "board/GameHint.h"
#include "core/Math.h"
#include "data/SoundManager.h"
#include "effects/ParabolicSpline2To.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/ClippingNode.h"
#include "level/Level.h"

namespace {

constexpr float kFlightTime = 0.8f;
constexpr float kVanishTime = 0.4f;
// Outlasts the flight, which takes 0.8 + 0.4 + 0.8 = 2 seconds, so the sprites have landed before
// `shaking` is cleared.
constexpr float kShuffleTime = 2.5f;
constexpr float kFlightScale = 0.6f;
// The control point lies this share of the way out from the centre, lifted above it.
constexpr float kControlShare = 1.f / 2.5f;
constexpr float kControlLift = 50.f;
constexpr float kNudgeTime = 1.f / 6.f;
constexpr float kSmallNudgeTime = 1.f / 12.f;
constexpr float kNudgePause = 0.5f;
constexpr const char* kShuffleDoneKey = "shuffleDone";
constexpr auto kSoundHint = SoundManager::game_moveTip;

bool isShuffleable(CandySprite* candy) {
    const int id = candy->type;
    return candy->cell != nullptr && candy->cell->coverCount == 0 && id >= kCandyColorFirst &&
           id <= kCandyColoredLast && id % 10 != 0;
}

// Keeps the node alive and its actions running while it changes parent.
void moveToParent(qz::Node* node, qz::Node* parent) {
    node->retain();
    node->removeFromParentAndCleanup(false);
    parent->addChild(node);
    node->release();
}

// Every move is followed by its opposite, so the candy does not drift however often the round
// repeats. One round lasts a second: 2/6 + 2/12 + 1/2.
void nudgeForever(CandySprite* candy, const qz::Vec2& big, const qz::Vec2& small) {
    candy->runAction(qz::RepeatForever::create(qz::Sequence::create(
        qz::MoveBy::create(kNudgeTime, big), qz::MoveBy::create(kNudgeTime, -big),
        qz::MoveBy::create(kSmallNudgeTime, small), qz::MoveBy::create(kSmallNudgeTime, -small),
        qz::DelayTime::create(kNudgePause))));
}

}  // namespace

qz::Vec2 Board::controlPoint(const qz::Vec2& far) const {
    const qz::Vec2& m = centre;
    // A point 250 to the right of the centre gives a control point 100 to the right of it; the
    // height gets two cells and 50 units on top of its share.
    return qz::Vec2(m.x + (far.x - m.x) * kControlShare,
                    m.y + 2.f * cellSize.height + kControlLift + (far.y - m.y) * kControlShare);
}

// Out of the clip so that the flight is not cut to the tiles, to the centre, gone for a moment,
// out to its new cell and back into the clip.
void Board::flyToNewCell(CandySprite* candy) {
    // The sprite still stands at its old place while its cell is already the new one.
    const qz::Vec2 from = candy->getPosition();
    const qz::Vec2 to = getCellPosition(candy->cell->row, candy->cell->col);
    moveToParent(candy, candyLayer);
    candy->runAction(qz::Sequence::create(
        qz::Spawn::create(ParabolicSpline2To::create(kFlightTime, from, centre, controlPoint(from)),
                          qz::ScaleTo::create(kFlightTime, kFlightScale * candyScale)),
        qz::Hide::create(), qz::DelayTime::create(kVanishTime), qz::Show::create(),
        qz::Spawn::create(ParabolicSpline2To::create(kFlightTime, centre, to, controlPoint(to)),
                          qz::ScaleTo::create(kFlightTime, candyScale)),
        qz::CallFunc::create([this, candy] { moveToParent(candy, candyClip); })));
}

void Board::shakeCandies() {
    List<CandySprite*> gathered;
    getAliveCandies2(isShuffleable, gathered);
    // With nothing left to shuffle, the level is marked as having reached its limit.
    if (gathered.isEmpty()) {
        level->isLimitReached = true;
        return;
    }
    shaking = true;
    const int n = gathered.count;
    // A single candy gets no exchange, which also keeps the loop below from searching for ever for
    // a second index.
    for (int exchange = 0; exchange < n - 1; ++exchange) {
        const int f = Math::random(n);
        int g = Math::random(n);
        while (g == f) {
            g = Math::random(n);
        }
        swapCandiesInternal(gathered[f], gathered[g]);
    }
    // Flights start after the last exchange, when every candy's cell is final.
    for (CandySprite* candy : gathered) {
        flyToNewCell(candy);
    }
    scheduleOnce([this](float) { shaking = false; }, kShuffleTime, kShuffleDoneKey);
}

int Board::getSwapPossibilities(int* scores, int* ranks) {
    const int entries = 2 * rows * cols;
    if (swapSearchMemo.recall(*this, scores, ranks, entries)) {
        return entries;
    }
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            // Each cell has two entries, right at 2 * i and down at 2 * i + 1. Left and up would
            // repeat a neighbour's swap. A swap that is not allowed scores -1, and the trial
            // leaves the grid as it was.
            const int i = row * cols + col;
            const IntVec2 from{row, col};
            scores[2 * i] = canSwapCandies(from, Direction::Right, nullptr, false, false, nullptr);
            scores[2 * i + 1] =
                canSwapCandies(from, Direction::Down, nullptr, false, false, nullptr);
        }
    }
    rankByScore(scores, ranks, entries);
    swapSearchMemo.remember(scores, ranks, entries);
    return entries;
}

bool Board::checkAndGetHints() {
    if (getSwapPossibilities(g_scoreList, g_rankList) == 0) {
        return false;
    }
    const int best = g_rankList[0];
    if (g_scoreList[best] <= 0) {
        return false;
    }
    // Undoes that numbering: with 9 columns, entry 47 is cell 23, so row 2, column 5, and being
    // odd it points down.
    const IntVec2 from{best / 2 / cols, best / 2 % cols};
    const Direction direction = best % 2 == 0 ? Direction::Right : Direction::Down;
    IntVec2 to;
    getNeighborPos(from, direction, &to);
    hintCandy1 = candies[from.row][from.col];
    hintCandy2 = candies[to.row][to.col];
    int info[6] = {};
    // The search kept just the scores, so the winning swap is tried again for the arms of its
    // group.
    canSwapCandies(from, direction, nullptr, false, false, info);
    if (hint != nullptr) {
        // info holds up, left, down, right from index 2 on, while prepare is given left and right
        // before up and down.
        hint->prepare(info[0], info[1], info[3], info[5], info[2], info[4]);
    }
    return true;
}

void Board::showHints() {
    // A visible hint means the nudges are already running; a second set would add to them.
    if (hint == nullptr || hint->isVisible() || hintCandy1 == nullptr || hintCandy2 == nullptr) {
        return;
    }
    SoundManager::playEffectSound(kSoundHint);
    hint->setVisible(true);
    const qz::Vec2 apart = hintCandy2->getPosition() - hintCandy1->getPosition();
    // The candies lean towards each other: 90 units apart, they move 15 and then 6.
    nudgeForever(hintCandy1, apart * (1.f / 6.f), apart * (1.f / 15.f));
    nudgeForever(hintCandy2, apart * (-1.f / 6.f), apart * (-1.f / 15.f));
}

// Without `forget` the pair is kept and can be shown again, as after a refused swap; a real swap
// makes it stale.
void Board::clearHints(bool forget) {
    if (hint != nullptr) {
        hint->setVisible(false);
    }
    for (CandySprite* candy : {hintCandy1, hintCandy2}) {
        if (candy != nullptr) {
            candy->resetBehaviour();
        }
    }
    if (forget) {
        hintCandy1 = nullptr;
        hintCandy2 = nullptr;
    }
}
