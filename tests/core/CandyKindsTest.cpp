/*
 * Checks the candy and goal tables against the picture tables they depend on. The loops walk the
 * tables themselves, so a new row is covered without a change here.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/CandyKinds.h"
#include "core/CandyPictures.h"

// A new row without its picture would show an empty cell or goal icon.
TEST(CandyKinds, EveryKindInTheCandyDigitsHasAPicture) {
    for (const CandyKind& kind : kCandyKinds) {
        // Both ends of the range belong to the kind. A kind outside the candy digits fails the
        // condition at once and is skipped whole.
        for (int id = kind.first; id <= kind.last && kind.inCandyDigits; ++id) {
            EXPECT_NE(std::string(szCandySpriteNames[id]), "") << id;
        }
    }
}

TEST(CandyKinds, EveryGoalALevelFileMaySetHasAnIconAndCountsKindsOfCandy) {
    for (const GoalKind& goal : kGoalKinds) {
        EXPECT_NE(candyKindOf(goal.countsFirst), nullptr) << goal.id;
        EXPECT_NE(candyKindOf(goal.countsLast), nullptr) << goal.id;
        // Goals that level files may not set can go without an icon.
        if (goal.inLevelFiles) {
            EXPECT_NE(std::string(gTargetSpriteNames[goal.id]), "") << goal.id;
        }
    }
    for (int colour = kCandyColorFirst; colour <= kCandyColorLast; ++colour) {
        EXPECT_TRUE(isColourGoal(colour));
        EXPECT_NE(std::string(gTargetSpriteNames[colour]), "") << colour;
    }
}

TEST(CandyKinds, CoversCountTheirLayersFromTheirFirstIdentifier) {
    struct Case {
        int id;
        CoverSlot slot;
        int layers;
    };
    const Case cases[] = {
        {kCandyPaper1, CoverSlot::Paper, 1}, {kCandyPaper2, CoverSlot::Paper, 2},
        {kCandyIce2, CoverSlot::Ice, 2},     {kCandyLock, CoverSlot::Lock, 1},
        {kCandyIce1, CoverSlot::Paper, 0},   {kCandyColorFirst, CoverSlot::None, 0},
    };
    // Asking about the wrong slot gives 0: an ice identifier has no paper layers.
    for (const Case& c : cases) {
        EXPECT_EQ(coverLayers(c.id, c.slot), c.layers) << c.id;
    }
}
