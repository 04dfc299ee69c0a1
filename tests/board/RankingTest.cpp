/*
 * Checks rankByScore against a plain exchange sort on random score lists of 1 to 180 entries. For
 * scores above zero the order must be identical, ties included; at or below zero the scores need
 * only never rise from one rank to the next, and no entry may be ranked twice.
 */
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "board/Ranking.h"

namespace {

// The exchange sort over every entry, as the board ranked before it left out those at zero or
// below.
std::vector<int> exchangeSortedAll(const std::vector<int>& scores) {
    std::vector<int> ranks(scores.size());
    for (size_t i = 0; i < ranks.size(); ++i) {
        ranks[i] = static_cast<int>(i);
    }
    for (size_t i = 0; i < ranks.size(); ++i) {
        for (size_t j = i + 1; j < ranks.size(); ++j) {
            // Equal scores are not exchanged with each other, yet their order can still change:
            // for 3, 3, 5 the 5 trades places with entry 0, giving 2, 1, 0. The tie order
            // therefore has to come from running this sort, not from the indices.
            if (scores[ranks[j]] > scores[ranks[i]]) {
                std::swap(ranks[i], ranks[j]);
            }
        }
    }
    return ranks;
}

// Scores as boards give them: mostly no line (0) or no swap (-1), a few groups of equal sizes.
std::vector<int> boardLikeScores(std::mt19937& random, int count) {
    // Repeats set the odds: 5 of the 14 entries are 0, and 6 are above zero.
    const int kinds[] = {-2, -1, -1, 0, 0, 0, 0, 0, 3, 3, 3, 4, 5, 10};
    std::uniform_int_distribution<int> kind(0, static_cast<int>(std::size(kinds)) - 1);
    std::vector<int> scores(static_cast<size_t>(count));
    for (int& score : scores) {
        score = kinds[kind(random)];
    }
    return scores;
}

TEST(RankingTest, LargestFirstWithEntriesAboveZeroInTheExchangeSortsOrder) {
    // The fixed seed feeds every run the same random sequence, so a failing round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        const int count = 1 + round % 180;
        const std::vector<int> scores = boardLikeScores(random, count);
        std::vector<int> ranks(static_cast<size_t>(count));
        rankByScore(scores.data(), ranks.data(), count);

        const std::vector<int> expected = exchangeSortedAll(scores);
        // Stops at the first expected score of zero or less, since from there the tie order is
        // free.
        for (int i = 0; i < count && scores[expected[i]] > 0; ++i) {
            ASSERT_EQ(ranks[i], expected[i]) << "round " << round << ", rank " << i;
        }
        std::vector<bool> seen(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            ASSERT_FALSE(seen[ranks[i]]) << "entry " << ranks[i] << " ranked twice";
            seen[ranks[i]] = true;
            ASSERT_TRUE(i == 0 || scores[ranks[i - 1]] >= scores[ranks[i]]) << "rank " << i;
        }
    }
}

}  // namespace
