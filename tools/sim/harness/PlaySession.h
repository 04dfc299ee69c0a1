#pragma once

#include "backend/headless/HeadlessRunner.h"
#include "harness/SimMove.h"

class Board;
class Level;

namespace qz {
class AudioRecorder;
}

// One play of a level on a headless board, driven as a player drives the game: frames of 1/60 s
// and touches through the engine's event dispatcher. Only one session may exist at a time (the
// game's director, factory and play flags are process-wide).
class PlaySession {
  public:
    // The longest wait for the board, two minutes of play: a board that never settles is
    // reported instead of hanging the caller.
    static constexpr int kMaxWaitFrames = 120 * 60;

    enum class Status { Waiting, Ended, Stuck };
    enum class MoveResult { Accepted, Refused, Ended, Stuck };
    enum class Outcome { Win, Lose, Playing };

    // Seeds the game's generator with `seed`, then builds the board for `level`, which must be
    // fresh and outlive the session, in a running scene. `draw` also draws every frame, which
    // play does not need.
    PlaySession(Level& level, unsigned seed, bool draw = false);
    // The board goes, then the factory with its pools, so that the next session starts alike.
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // False when the level could not be put on a board (the reason is on stderr).
    bool isReady() const { return _board != nullptr; }
    // Steps frames until the board waits for the player or the level has ended.
    Status settle();
    // A swap: down at the candy's centre, a drag of one cell in the move's direction, up. A
    // booster: armed as its button arms it, then a tap at the candy's centre; a booster the
    // board did not take is disarmed again. Then steps until the board has taken the move or
    // refused it. Only while the board waits.
    MoveResult play(const SimMove& move);
    // Steps for at least `seconds`, then on while the win animation or the bonus time runs;
    // false when they still ran after kMaxWaitFrames.
    bool finish(float seconds);
    void step(int frames = 1);

    bool isWaiting() const;
    bool isEnded() const;
    // A win when the level has ended with every goal met, a loss when it ended otherwise.
    Outcome outcome() const;
    // The stars a player takes away: those of the score for a win, none otherwise.
    int stars() const;

    Board& board() const { return *_board; }
    Level& level() const { return _level; }
    // What the game asked to hear since the last move began (since the start before the first).
    qz::AudioRecorder& sounds() const { return *_sounds; }
    long frames() const { return _frames; }
    // Whether bonus time ran in a frame stepped so far.
    bool bonusSeen() const { return _bonusSeen; }
    // The score in the first frame stepped after the level had ended; the score so far until
    // then.
    int scoreAtEnd() const;

  private:
    void touchCell(const SimMove& move);

    qz::HeadlessRunner _runner;
    Level& _level;
    Board* _board = nullptr;
    qz::AudioRecorder* _sounds = nullptr;
    long _frames = 0;
    bool _bonusSeen = false;
    bool _ended = false;
    int _scoreAtEnd = 0;
};
