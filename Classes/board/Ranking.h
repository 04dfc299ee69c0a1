#pragma once

#include <utility>

// Ranks entries 0..count-1 by score, largest first. Entries above zero keep the exchange sort the
// board has always used (a later entry swaps with an earlier one only when its score is strictly
// larger): that exact order decides which of two equal groups claims a shared candy and which
// swap is hinted. The entries at zero or below never change it, so only the few above zero go
// through that sort; the rest, nearly all 0 or -1, follow in index order within each score.
inline void rankByScore(const int* scores, int* ranks, int count) {
    int next = 0;
    for (int i = 0; i < count; ++i) {
        if (scores[i] > 0) {
            ranks[next++] = i;
        }
    }
    const int above = next;
    for (int i = 0; i < count; ++i) {
        if (scores[i] == 0) {
            ranks[next++] = i;
        }
    }
    const int belowZero = next;
    for (int i = 0; i < count; ++i) {
        if (scores[i] < 0) {
            ranks[next++] = i;
        }
    }
    for (int i = 0; i < above; ++i) {
        for (int j = i + 1; j < above; ++j) {
            if (scores[ranks[j]] > scores[ranks[i]]) {
                std::swap(ranks[i], ranks[j]);
            }
        }
    }
    // Stable, and with scores that are nearly all equal it hardly moves anything.
    for (int i = belowZero + 1; i < count; ++i) {
        const int entry = ranks[i];
        int j = i;
        for (; j > belowZero && scores[ranks[j - 1]] < scores[entry]; --j) {
            ranks[j] = ranks[j - 1];
        }
        ranks[j] = entry;
    }
}
