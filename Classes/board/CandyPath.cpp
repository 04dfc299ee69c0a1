/*
 * Plans a candy's fall as packed steps and turns them into engine actions. Steps are added from
 * the destination back to the origin, with neighbours of the same type merged, and makeAction()
 * reads them in reverse so that the candy moves forwards.
 */
#include "board/CandyPath.h"

#include <cmath>

#include "board/Board.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"

namespace {

constexpr float kStepSeconds = 0.15f;
constexpr float kDiagonalFactor = 1.3f;
constexpr float kBounceSeconds = 0.08f;
constexpr float kBounceWide = 1.15f;
constexpr float kBounceNarrow = 0.82f;

// Merged steps play as one move, so a longer fall is faster per cell.
float moveSeconds(uint32_t cells) {
    // One cell takes 0.15 s, four cells 0.3 s and nine cells 0.45 s.
    return std::sqrt(static_cast<float>(cells)) * kStepSeconds;
}

qz::FiniteTimeAction* stepAction(uint32_t step, const Board& board) {
    const uint32_t count = CandyPath::stepCount(step);
    const float across = static_cast<float>(count) * board.cellSize.width;
    const float down = -static_cast<float>(count) * board.cellSize.height;
    switch (CandyPath::stepType(step)) {
        case CandyPath::SourceQueue:
            // Waiting grows evenly with the queue place, unlike falling: place 2 waits 0.3 s.
            return qz::DelayTime::create(kStepSeconds * static_cast<float>(count));
        case CandyPath::Fall:
            return qz::MoveBy::create(moveSeconds(count), qz::Vec2(0.f, down));
        case CandyPath::DownLeft:
            return qz::MoveBy::create(moveSeconds(count) * kDiagonalFactor,
                                      qz::Vec2(-across, down));
        case CandyPath::DownRight:
            return qz::MoveBy::create(moveSeconds(count) * kDiagonalFactor, qz::Vec2(across, down));
        // Here the count is no distance but the exit cell, packed as row * kMaxCols + col.
        case CandyPath::PortalJump:
            // One cell above the exit, so the candy falls into it.
            return qz::MoveTo::create(
                0.f, board.getCellPosition(static_cast<int>(count / Board::kMaxCols) - 1,
                                           static_cast<int>(count % Board::kMaxCols)));
        default:
            return nullptr;
    }
}

}  // namespace

void CandyPath::addStep(uint32_t type, uint32_t count) {
    addStep(makeStep(type, count));
}

void CandyPath::addStep(uint32_t step) {
    if (steps.count > 0) {
        uint32_t& last = steps[steps.count - 1];
        if (stepType(last) == stepType(step)) {
            // Fall 2 followed by Fall 3 becomes Fall 5. The sum has to fit in 16 bits, as
            // makeStep() cuts off the rest.
            last = makeStep(stepType(last), stepCount(last) + stepCount(step));
            return;
        }
    }
    steps.add(step);
}

void CandyPath::addPath(const CandyPath& other) {
    for (uint32_t step : other.steps) {
        addStep(step);
    }
}

// Replaces what `other` held. The steps are already merged, so they are added as they are.
void CandyPath::copyTo(CandyPath& other) const {
    other.steps.clear();
    for (uint32_t step : steps) {
        other.steps.add(step);
    }
}

void CandyPath::makeAction(std::vector<qz::FiniteTimeAction*>& actions, Board* board) const {
    for (int i = steps.count - 1; i >= 0; --i) {
        if (qz::FiniteTimeAction* action = stepAction(steps[i], *board)) {
            actions.push_back(action);
        }
    }
    const float scale = board->candyScale;
    // The bounce scales are multiples of the board's candy scale, and the last action returns to
    // exactly that scale.
    actions.push_back(
        qz::ScaleTo::create(kBounceSeconds, kBounceWide * scale, kBounceNarrow * scale));
    actions.push_back(
        qz::ScaleTo::create(kBounceSeconds, kBounceNarrow * scale, kBounceWide * scale));
    actions.push_back(qz::ScaleTo::create(kBounceSeconds, scale, scale));
}
