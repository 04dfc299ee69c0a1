#include "core/GameRandom.h"

#include <cstdint>

namespace {

// glibc's default generator: r[i] = r[i-31] + r[i-3], of which a ring keeps the last 31 words.
class Ring {
  public:
    constexpr explicit Ring(unsigned seed) {
        // glibc reads the seed as a signed word: seeds past 2^31 start the LCG from a negative one.
        std::int32_t word = seed == 0 ? 1 : static_cast<std::int32_t>(seed);
        _words[0] = static_cast<std::uint32_t>(word);
        for (int i = 1; i < kWords; ++i) {
            word = lcgStep(word);
            _words[i] = static_cast<std::uint32_t>(word);
        }
        // glibc throws away r[34]..r[343] before its first rand().
        for (int i = 0; i < 310; ++i) {
            next();
        }
    }

    constexpr int next() {
        // r[i-3] sits kWords - kTap places after the oldest word, r[i-31].
        const std::uint32_t word = _words[_oldest] + _words[(_oldest + kWords - kTap) % kWords];
        _words[_oldest] = word;
        _oldest = (_oldest + 1) % kWords;
        return static_cast<int>(word >> 1);
    }

  private:
    static constexpr int kWords = 31;
    static constexpr int kTap = 3;

    // 16807 * word % (2^31 - 1) by Schrage's method, so that it never overflows, as in glibc.
    static constexpr std::int32_t lcgStep(std::int32_t word) {
        const std::int32_t next = 16807 * (word % 127773) - 2836 * (word / 127773);
        return next < 0 ? next + 2147483647 : next;
    }

    std::uint32_t _words[kWords] = {};
    // r[31]..r[33] repeat r[0]..r[2], so the ring already holds them and r[3] is the oldest.
    int _oldest = kTap;
};

// Built at compile time, so that it is ready before any other static initialisation draws.
Ring ring(1);

}  // namespace

void GameRandom::seed(unsigned value) {
    ring = Ring(value);
}

int GameRandom::next() {
    return ring.next();
}
