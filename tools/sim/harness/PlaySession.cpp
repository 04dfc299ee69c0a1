/*
 * Plays a level on a real board by stepping frames, sending touches and reading the board's state
 * to learn what came of them. The order to follow is isReady, then settle, then play and settle in
 * turn until the level ends, with finish to let the closing animations run. Waiting goes through
 * step, which also notes bonus time and the score at the end. Much of the state is process-wide,
 * so the constructor and the destructor both reset the play flags.
 */
#include "harness/PlaySession.h"

#include <memory>

#include "backend/headless/AudioRecorder.h"
#include "board/Board.h"
#include "board/ChocolateCandySprite.h"
#include "board/PigCandySprite.h"
#include "core/Math.h"
#include "effects/SpawnManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Scene.h"
#include "level/Level.h"
#include "scene/GameState.h"

namespace {

constexpr int kTouchId = 0;

void resetPlayFlags() {
    GameState::reset();
    ChocolateCandySprite::_burstCount = 0;
    PigCandySprite::_burstCount = 0;
}

// Rows count downwards, so Up lowers the row: from row 4 it gives row 3. None gives the cell
// itself.
IntVec2 neighbourOf(const SimMove& move) {
    switch (move.direction) {
        case Direction::Up:
            return {move.row - 1, move.col};
        case Direction::Down:
            return {move.row + 1, move.col};
        case Direction::Left:
            return {move.row, move.col - 1};
        case Direction::Right:
            return {move.row, move.col + 1};
        case Direction::None:
            break;
    }
    return {move.row, move.col};
}

}  // namespace

PlaySession::PlaySession(Level& level, unsigned seed, bool draw) : _level(level) {
    resetPlayFlags();
    qz::AudioEngine::setBackend(std::make_unique<qz::AudioRecorder>());
    // The engine owns the recorder; this pointer holds only as long as that backend stays set.
    _sounds = static_cast<qz::AudioRecorder*>(qz::AudioEngine::getBackend());
    // Has to come before the board is built, so that random draws made while building it already
    // follow the seed.
    Math::seed(seed);
    _board = Board::createWithLevel(&level);
    if (_board == nullptr) {
        return;
    }
    qz::Scene* scene = qz::Scene::create();
    scene->addChild(_board);
    scene->setVisible(draw);
    _runner.runScene(scene);
    ++_frames;
}

PlaySession::~PlaySession() {
    qz::Director::getInstance()->reset();
    qz::AutoreleasePool::getInstance()->clear();
    delete SpawnManager::getInstance();
    // Deleting the factory can put more objects into the pool, hence the second clear.
    qz::AutoreleasePool::getInstance()->clear();
    resetPlayFlags();
}

void PlaySession::step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        _runner.step();
        // Stays true once set, since bonus time can start and stop within one call.
        _bonusSeen = _bonusSeen || GameState::_isBonusTime;
        // Taken once, on the first ended frame, because the level's score can still change in the
        // frames after it.
        if (!_ended && isEnded()) {
            _ended = true;
            _scoreAtEnd = _level.score;
        }
    }
    _frames += frames;
}

int PlaySession::scoreAtEnd() const {
    return _ended ? _scoreAtEnd : _level.score;
}

// Either sign is enough. `_board` is used without a null check, so the session must be ready.
bool PlaySession::isEnded() const {
    return GameState::_isEnded || _board->state == Board::State::Ended;
}

bool PlaySession::isWaiting() const {
    return !isEnded() && _board->state == Board::State::Waiting && _board->acceptingInput;
}

PlaySession::Outcome PlaySession::outcome() const {
    if (!isEnded()) {
        return Outcome::Playing;
    }
    return _level.isSuccess() ? Outcome::Win : Outcome::Lose;
}

// A loss gives 0 even when its score is past a star threshold.
int PlaySession::stars() const {
    return outcome() == Outcome::Win ? _level.getStar() : 0;
}

PlaySession::Status PlaySession::settle() {
    // Looks before it steps, so a board that is already waiting costs no frames; the return after
    // the loop judges the last frame stepped.
    for (int frame = 0; frame < kMaxWaitFrames; ++frame) {
        if (isEnded()) {
            return Status::Ended;
        }
        if (isWaiting()) {
            return Status::Waiting;
        }
        step();
    }
    return isEnded() ? Status::Ended : isWaiting() ? Status::Waiting : Status::Stuck;
}

PlaySession::MoveResult PlaySession::play(const SimMove& move) {
    // No touch is sent unless the board waits, so a move made too early changes nothing.
    if (!isWaiting()) {
        return isEnded() ? MoveResult::Ended : MoveResult::Refused;
    }
    // Cleared before the touch, so that sounds the touch itself sets off are kept.
    _sounds->clearCalls();
    touchCell(move);
    // A refused booster leaves the board waiting at once; a refused swap gives input back at once
    // or after its animation; a taken one leaves the waiting state once the candies have changed
    // places.
    for (int frame = 0; frame < kMaxWaitFrames; ++frame) {
        if (isEnded()) {
            return MoveResult::Ended;
        }
        if (_board->state != Board::State::Waiting) {
            return MoveResult::Accepted;
        }
        // Waiting with input back on means the move was turned down. While input is still off, the
        // outcome is open and the loop steps on.
        if (_board->acceptingInput) {
            return MoveResult::Refused;
        }
        step();
    }
    return MoveResult::Stuck;
}

bool PlaySession::finish(float seconds) {
    // Adding a half before the cast rounds to the nearest frame: 1.5 seconds give 90, and a
    // product just under a whole number is not cut one short.
    step(static_cast<int>(seconds * 60.f + 0.5f));
    auto running = [] { return GameState::_isEndedAnimation || GameState::_isBonusTime; };
    for (int frame = 0; frame < kMaxWaitFrames && running(); ++frame) {
        step();
    }
    return !running();
}

void PlaySession::touchCell(const SimMove& move) {
    const qz::Vec2 down = _board->convertToWorldSpace(_board->getCellPosition(move.row, move.col));
    qz::EventDispatcher* dispatcher = qz::Director::getInstance()->getEventDispatcher();
    // The booster is armed only around the tap, which begins and ends at the same point.
    if (move.isBooster()) {
        _board->selectedBooster = move.booster;
        dispatcher->dispatchTouchBegan(kTouchId, down);
        dispatcher->dispatchTouchEnded(kTouchId, down);
        // As the player would tap the button again: the next move is not a booster use.
        _board->selectedBooster = BoosterType::NoBooster;
        return;
    }
    const IntVec2 to = neighbourOf(move);
    const qz::Vec2 up = _board->convertToWorldSpace(_board->getCellPosition(to.row, to.col));
    // The three events share one touch id, so they belong to a single finger dragging from the
    // candy to its neighbour.
    dispatcher->dispatchTouchBegan(kTouchId, down);
    dispatcher->dispatchTouchMoved(kTouchId, up);
    dispatcher->dispatchTouchEnded(kTouchId, up);
}
