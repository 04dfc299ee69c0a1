// A fixed workload for callgrind: the greedy bot plays a given number of moves on the move
// benchmark's level from a fixed seed, headless. Two runs of different lengths give the
// instructions of a move without those of the start.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/GreedyPlay.h"

int main(int argc, char** argv) {
    char* end = nullptr;
    const long wanted = argc == 2 ? std::strtol(argv[1], &end, 10) : 0;
    if (argc != 2 || *end != '\0' || wanted <= 0) {
        std::fprintf(stderr,
                     "usage: %s MOVES\n  MOVES: how many greedy moves to play, a whole number "
                     "above 0 (got %s)\n",
                     argv[0], argc >= 2 ? argv[1] : "nothing");
        return 2;
    }
    GreedyPlay play(1);
    long played = 0;
    while (played < wanted) {
        if (play.move()) {
            ++played;
        } else {
            play.restart();
        }
    }
    std::printf("%ld moves played\n", played);
    return 0;
}
