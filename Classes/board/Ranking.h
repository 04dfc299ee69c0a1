#pragma once

#include <utility>

// Ranks entries 0..count-1 by score, largest first, with the exchange sort the board has always
// used: a later entry swaps with an earlier one only when its score is strictly larger. That
// exact order decides which of two equal groups claims a shared candy and which swap is hinted.
inline void rankByScore(const int* scores, int* ranks, int count) {
    for (int i = 0; i < count; ++i) {
        ranks[i] = i;
    }
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            if (scores[ranks[j]] > scores[ranks[i]]) {
                std::swap(ranks[i], ranks[j]);
            }
        }
    }
}
