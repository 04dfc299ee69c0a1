/*
 * Drives the board's turns from frame to frame. update() keeps the clock and calls stepTurn(),
 * which alternates explode and drop steps until enough of them in a row change nothing. settle()
 * then collects ingredients, looks for a move, runs the before-turn changes and opens the board to
 * input; a change along the way sends the board back through the steps. `state` selects the step,
 * quietSteps measures the calm, and movingCount and dyingCount hold the turn back while candies
 * still animate. Losses are flagged in level->isLimitReached, which checkGameEnd() turns into the
 * end of the game.
 */
#include "board/Board.h"

#include <functional>

#include "board/CandySprite.h"
#include "board/ChocolateCandySprite.h"
#include "board/PigCandySprite.h"
#include "board/TimebombCandySprite.h"
#include "core/CandyList.h"
#include "core/Math.h"
#include "data/SoundManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "level/Level.h"
#include "level/LevelPlayable.h"
#include "scene/GameState.h"

namespace {

// Quiet explode and drop steps in a row; one more and the board has settled.
constexpr int kQuietStepsToSettle = 3;
// In seconds. The timer restarts from zero after a hint, so an idle board shows its hints again at
// this interval.
constexpr float kHintDelay = 3.f;
constexpr float kBombFuse = 0.5f;
constexpr float kPigClimbTime = 0.15f;
// Counts shuffles in a row: the ninth search in a row that finds no move loses the level.
constexpr int kMaxShufflesWithoutMove = 8;
constexpr auto kSoundPigClimb = SoundManager::ginger_win;

}  // namespace

// The waiting board counts idle time towards its hint; false once the board has settled.
bool Board::stepTurn(float dt) {
    // A board that refills into matches for ever would never let the player move again.
    if (comboCount > LevelPlayable::kMaxCascadesPerTurn) {
        // The true returned here keeps update() from calling settle() on a board whose game has
        // just ended.
        level->isLimitReached = true;
        checkGameEnd();
        return true;
    }
    const Step step = stepExplodeOrDrop(dt);
    if (step == Step::Idle && state == State::Waiting && acceptingInput) {
        hintTimer += dt;
        if (hintTimer >= kHintDelay) {
            hintTimer = 0.f;
            showHints();
        }
    }
    return step != Step::Settled;
}

// True when a move exists; otherwise the board is shuffled or, after the allowed shuffles, the
// level is lost.
bool Board::findMoveOrShuffle() {
    if (checkAndGetHints()) {
        shufflesWithoutMove = 0;
        return true;
    }
    if (shufflesWithoutMove >= kMaxShufflesWithoutMove) {
        level->isLimitReached = true;
        checkGameEnd();
        return false;
    }
    // The shuffled board goes through the explode and drop steps again, so the next search waits
    // until it has settled.
    ++shufflesWithoutMove;
    shakeCandies();
    state = State::Explode;
    return false;
}

// The opening turn ignores skipNextTurn and leaves it set, so a skip asked for before it applies
// to the turn after.
void Board::beginTurn() {
    if (!firstTurnBegun) {
        firstTurnBegun = true;
        onNewTurn();
    } else if (skipNextTurn) {
        skipNextTurn = false;
    } else {
        onNewTurn();
    }
}

void Board::settle() {
    // quietSteps is left high here, so the next frames come straight back until the last death
    // animation has finished.
    if (dyingCount > 0) {
        return;
    }
    // stepExplodeOrDrop() tests this count before it can report Idle; left at 4, it would settle
    // the waiting board again each frame.
    quietSteps = 0;
    if (checkGameEnd()) {
        return;
    }
    if (onAfterExplodeAndDrop()) {
        state = State::Drop;
        return;
    }
    if (!findMoveOrShuffle()) {
        return;
    }
    // A change sends the board back to explode and drop. The flag makes the next settling skip
    // this block, so chocolate, bombs and pigs act once per turn; it is cleared when input opens.
    if (!beforeTurnDone) {
        beforeTurnDone = true;
        const bool changed = onBeforeTurnStart();
        if (checkGameEnd()) {
            return;
        }
        if (changed) {
            state = State::Explode;
            return;
        }
    }
    beginTurn();
    if (checkGameEnd()) {
        return;
    }
    state = State::Waiting;
    beforeTurnDone = false;
    acceptingInput = true;
    comboCount = 0;
    hintTimer = 0.f;
}

namespace {

// Chocolate stays put when some has burst since onNewTurn() last cleared the count. Otherwise one
// neighbour of the existing chocolate is converted, and the chocolate goal grows by one to match.
bool spreadChocolate(Board& board) {
    if (ChocolateCandySprite::_burstCount > 0) {
        return false;
    }
    List<CandySprite*> chocolates;
    board.getAliveCandies(
        [](CandyAndTargetID id) { return id == kCandyChocolate || id == kCandyChocolateSource; },
        chocolates);
    List<CandySprite*> neighbours;
    board.getNeighborCandies(chocolates, neighbours);
    if (neighbours.isEmpty()) {
        return false;
    }
    const int pick = Math::random(neighbours.count);
    int chosen = pick;
    // Looks onward from the pick for an ordinary candy, wrapping round: with 5 neighbours and pick
    // 3 it tries 4, 0, 1, 2. If none is ordinary, the first pick is converted after all.
    if (!isOrdinaryCandy(neighbours[pick]->type)) {
        int ordinary = -1;
        for (int i = pick + 1; i < neighbours.count && ordinary < 0; ++i) {
            ordinary = isOrdinaryCandy(neighbours[i]->type) ? i : -1;
        }
        for (int i = 0; i < pick && ordinary < 0; ++i) {
            ordinary = isOrdinaryCandy(neighbours[i]->type) ? i : -1;
        }
        chosen = ordinary >= 0 ? ordinary : pick;
    }
    board.convertCandy(neighbours[chosen], ConvertTo::Chocolate);
    board.level->addTarget(kCandyChocolate, 1);
    return true;
}

void tickTimeBombs(Board& board) {
    List<CandySprite*> bombs;
    board.getAliveCandies([](CandyAndTargetID id) { return isTimeBombCandy(id); }, bombs);
    TimebombCandySprite* over = nullptr;
    for (CandySprite* candy : bombs) {
        auto* bomb = dynamic_cast<TimebombCandySprite*>(candy);
        // decTime() stands before the test of `over`, so the remaining bombs still count down
        // after one has run out.
        if (bomb != nullptr && !bomb->decTime() && over == nullptr) {
            over = bomb;
        }
    }
    if (over == nullptr) {
        return;
    }
    // On the board, not the bomb: a cascade that takes the bomb within the fuse still loses.
    Board* owner = &board;
    board.runAction(
        qz::Sequence::create(qz::DelayTime::create(kBombFuse), qz::CallFunc::create([owner] {
                                 owner->level->isLimitReached = true;
                                 owner->checkGameEnd();
                             })));
}

// Must run before onNewTurn() clears the burst count. With fewer candidates than burst pigs, all
// candidates turn into pigs and the remainder is dropped.
void placeNewPigs(Board& board) {
    const int wanted = PigCandySprite::_burstCount;
    if (wanted <= 0) {
        return;
    }
    List<CandySprite*> candidates;
    board.getAliveCandiesAtRow(
        board.rows - 1,
        [](CandySprite* candy) {
            const int id = candy->type;
            return ((id >= kCandyColorFirst && id <= kCandyColoredLast) || id == kCandyColorBomb) &&
                   candy->cell != nullptr && candy->cell->coverCount == 0;
        },
        candidates);
    // Random removal leaves a random choice: 7 candidates for 2 pigs lose 5.
    while (candidates.count > wanted) {
        candidates.removeAt(Math::random(candidates.count));
    }
    for (CandySprite* candy : candidates) {
        board.convertCandy(candy, ConvertTo::PigCandy);
    }
}

}  // namespace

// Moves the candy by `delta` in the climb time, then runs `onEnd` and lowers the moving count.
void Board::runCountedMove(CandySprite* candy, const qz::Vec2& delta,
                           const std::function<void()>& onEnd) {
    // The caller has already raised movingCount. It is lowered after `onEnd`, so update() cannot
    // step the board before the cells are swapped.
    candy->runAction(qz::Sequence::create(qz::MoveBy::create(kPigClimbTime, delta),
                                          qz::CallFunc::create([this, onEnd] {
                                              if (onEnd) {
                                                  onEnd();
                                              }
                                              --movingCount;
                                          })));
}

bool Board::climbPigs() {
    List<CandySprite*> pigs;
    getAliveCandies([](CandyAndTargetID id) { return isPigCandy(id); }, pigs);
    const qz::Vec2 up(0.f, cellSize.height);
    bool climbed = false;
    for (CandySprite* pig : pigs) {
        bool atTop = false;
        CandySprite* above = getJustTopCandy(pig, atTop);
        // A pig with nothing above it at the top loses the level. `climbed` stays false, since the
        // checkGameEnd() in settle() ends the game before the result is used.
        if (above == nullptr && atTop) {
            SoundManager::playEffectSound(kSoundPigClimb);
            level->isLimitReached = true;
            ++movingCount;
            runCountedMove(pig, up, nullptr);
        } else if (above != nullptr) {
            SoundManager::playEffectSound(kSoundPigClimb);
            movingCount += 2;
            // Both places are taken before anything moves. The candies only slide at first; the
            // pig's callback swaps their cells, and each callback sets the final position exactly.
            const qz::Vec2 pigPlace = getCellPosition(pig->cell->row, pig->cell->col);
            const qz::Vec2 abovePlace = getCellPosition(above->cell->row, above->cell->col);
            runCountedMove(pig, up, [this, pig, above, abovePlace] {
                pig->setPosition(abovePlace);
                swapCandiesInternal(pig, above);
            });
            runCountedMove(above, -up, [above, pigPlace] { above->setPosition(pigPlace); });
            climbed = true;
        }
    }
    return climbed;
}

void Board::update(float dt) {
    if (GameState::_isPaused) {
        return;
    }
    if (GameState::_isEnded) {
        if (GameState::_isBonusTime) {
            updateBonusTime(dt);
        }
        return;
    }
    // The clock comes before the checks on moving candies, so time also runs during cascades.
    if (!level->isMoveLimited) {
        tickTimer += dt;
        if (tickTimer >= 1.f) {
            // Keeps the remainder, so no time is lost to the frame rate. One frame gives at most
            // one tick: after 2.5 seconds at once, the second tick comes a frame later.
            tickTimer -= 1.f;
            level->onTick();
            if (stepCallback) {
                stepCallback();
            }
            if (checkGameEnd()) {
                return;
            }
        }
    }
    if (boosterPlacing || shaking || movingCount > 0) {
        return;
    }
    if (!level->selectedBoosters.isEmpty()) {
        showSelectedBoosters();
        return;
    }
    if (!stepTurn(dt)) {
        settle();
    }
}

// On a calm board quietSteps goes 1 (explode), 2 (drop), 3 (explode), 4 (drop), and the following
// call reports Settled. A step that changes something sets it back to 0.
Board::Step Board::stepExplodeOrDrop(float dt) {
    if (state == State::Explode) {
        // Queued explosions run on their delays first; the state stays Explode, so nothing falls
        // until the queue is empty.
        if (!explosionLists.isEmpty()) {
            for (CandyList* list : explosionLists) {
                list->delay -= dt;
            }
            explodeCandies();
            quietSteps = 1;
            return Step::Stepped;
        }
        if (quietSteps > kQuietStepsToSettle) {
            return Step::Settled;
        }
        quietSteps = explodeCandies() ? 0 : quietSteps + 1;
        // A colour bomb set off by a falling group queues its lightning's targets: they go off
        // before anything falls, as when it goes off from the queue.
        if (explosionLists.isEmpty()) {
            state = State::Drop;
        }
        return Step::Stepped;
    }
    if (quietSteps > kQuietStepsToSettle) {
        return Step::Settled;
    }
    if (state == State::Drop) {
        quietSteps = dropCandies() ? 0 : quietSteps + 1;
        state = State::Explode;
        return Step::Stepped;
    }
    return Step::Idle;
}

bool Board::onAfterExplodeAndDrop() {
    List<CandySprite*> ingredients;
    getAliveCandies(kCandyDrop1, ingredients);
    getAliveCandies(kCandyDrop2, ingredients);
    int collected = 0;
    for (CandySprite* candy : ingredients) {
        const Cell* at = candy->cell;
        // Ingredients leave at a drop box, or in the bottom row unless that cell is a portal
        // entrance, through which they still have to travel.
        if (at != nullptr && (at->dropBox || (at->row == rows - 1 && at->portalEnterId == 0))) {
            candy->explodeSelf(false);
            ++collected;
        }
    }
    if (collected == 0) {
        return false;
    }
    level->notifyDrop(collected);
    return true;
}

bool Board::onBeforeTurnStart() {
    if (turnCount == 0) {
        return false;
    }
    // The results are kept in variables because `||` on the calls themselves would skip the pigs
    // whenever chocolate had spread.
    const bool spread = spreadChocolate(*this);
    tickTimeBombs(*this);
    const bool climbed = climbPigs();
    return spread || climbed;
}

void Board::onNewTurn() {
    placeNewPigs(*this);
    ++turnCount;
    level->onNewTurn();
    if (level->isMoveLimited && stepCallback) {
        stepCallback();
    }
    PigCandySprite::_burstCount = 0;
    ChocolateCandySprite::_burstCount = 0;
}

bool Board::checkGameEnd() {
    const bool success = level->isSuccess();
    // Success is tested first, so a goal met on the last move, or together with a reached limit,
    // still wins.
    if (!success && level->movesLeft > 0 && !level->isLimitReached) {
        return false;
    }
    state = State::Ended;
    GameState::_isEnded = true;
    if (success) {
        if (goalsMet) {
            goalsMet();
        }
        startEndedAnimation();
    } else {
        GameState::_isEndedAnimation = false;
    }
    return true;
}
