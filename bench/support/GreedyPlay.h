#pragma once

#include <memory>

class Level;
class PlaySession;

// The greedy bot on a 9 x 9 level of plain cells with six colours, a goal far beyond reach and
// moves enough for a long play: the workload of the move benchmarks.
class GreedyPlay {
  public:
    explicit GreedyPlay(unsigned seed);
    ~GreedyPlay();

    PlaySession& session() { return *_session; }

    // A new board from the next seed, settled.
    void restart();

    // False when the move could not be made and the play has to start again.
    bool move();

  private:
    unsigned _seed;
    std::unique_ptr<Level> _level;
    std::unique_ptr<PlaySession> _session;
};
