/*
 * Pins the numbers that candies, goals, directions and pictures share. A coloured candy's
 * identifier is its kind plus its colour, and the helpers, the colour goals and the picture tables
 * rely on that sum. Changing a number in one place therefore shows up here as a mismatch in
 * another.
 */
#include <gtest/gtest.h>

#include "core/CandyColours.h"
#include "core/CandyPictures.h"
#include "core/GameTypes.h"
#include "level/LevelTarget.h"

// For example, 23 splits into kind 20 and colour 3.
TEST(GameTypes, EveryColouredKindKeepsItsColourInTheOnesDigit) {
    for (int kind : {0, 10, 20, 30, 40, 50, 60}) {
        for (int color = 1; color <= 6; ++color) {
            EXPECT_TRUE(isColoredCandy(kind + color)) << kind + color;
            EXPECT_EQ(candyColor(kind + color), color) << kind + color;
            EXPECT_EQ(candyKind(kind + color), kind) << kind + color;
        }
    }
    // The ones digit alone does not decide: 17 fails because its digit is above 6 and 10 because
    // it is 0, but 71 and 72 end in a valid digit and still have no colour.
    for (int id : {0, 7, 10, 17, 27, 67, 70, 71, 72, 78, 81, 85, 91}) {
        EXPECT_FALSE(isColoredCandy(id)) << id;
        EXPECT_EQ(candyColor(id), 0) << id;
    }
}

TEST(GameTypes, SpecialCandiesAreStripesBombsAndTheColourBomb) {
    struct Case {
        int id;
        bool striped;
        bool special;
    };
    // 31 is special without being striped, and 71 is special without having a colour. 20 sits in a
    // striped range but has no colour digit, so it is neither.
    const Case cases[] = {{1, false, false}, {11, true, true},   {26, true, true},
                          {31, false, true}, {41, false, false}, {56, false, false},
                          {71, false, true}, {72, false, false}, {20, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(isStripedCandy(c.id), c.striped) << c.id;
        EXPECT_EQ(isSpecialCandy(c.id), c.special) << c.id;
    }
}

TEST(GameTypes, ColourGoalCountsEveryKindOfThatColourOnly) {
    LevelTarget blue;
    blue.id = static_cast<CandyAndTargetID>(3);
    for (int id : {3, 13, 23, 33, 43, 53, 63}) {
        EXPECT_TRUE(blue.isAcceptable(id)) << id;
    }
    // 73 and 83 end in 3 like the accepted ones, yet lie beyond the coloured kinds, so a plain
    // remainder by ten would wrongly count them.
    for (int id : {2, 14, 71, 73, 83, 0}) {
        EXPECT_FALSE(blue.isAcceptable(id)) << id;
    }
}

TEST(GameTypes, DirectionsCombineAsBits) {
    int mask = Direction::Up | Direction::Right;
    // 9 is 8 + 1, two separate bits, so either direction can be tested on its own.
    EXPECT_EQ(mask, 9);
    EXPECT_TRUE(hasDirection(mask, Direction::Up));
    EXPECT_FALSE(hasDirection(mask, Direction::Down));
    // Inserting an enumerator ahead of one of these would shift its number and fail here.
    EXPECT_EQ(static_cast<int>(BoosterType::NoBooster), 5);
    EXPECT_EQ(static_cast<int>(ExplosionAnimType::NoEffect), 9);
    EXPECT_EQ(static_cast<int>(ConvertTo::PigCandy), 6);
}

TEST(CandyPictures, FramesAndGoalIconsByIdentifier) {
    struct Case {
        int id;
        const char* candy;
        const char* goal;
    };
    const Case cases[] = {
        {0, "", ""},
        {2, "res/pic/ig_candy/candy_1_2.png", "res/pic/ig_candy/candy_1_2.png"},
        {12, "res/pic/ig_candy/candy_2_2.png", ""},
        {25, "res/pic/ig_candy/candy_3_5.png", ""},
        {36, "res/pic/ig_candy/candy_5_6.png", ""},
        {41, "res/pic/ig_candy/candy_12_1.png", ""},
        {53, "res/pic/ig_candy/candy_13_3_body1.png", ""},
        {64, "candy_28_4.png", ""},
        {71, "res/pic/ig_candy/candy_6_0.png", ""},
        {73, "res/pic/ig_candy/candy_10_0_1.png", "res/pic/ig_candy/candy_10_0_1.png"},
        {77, "res/pic/ig_candy/candy_10_0_5.png", ""},
        {78, "res/pic/ig_candy/mud_0.png", "res/pic/ig_candy/mud_0.png"},
        {80, "res/pic/ig_candy/candy_11_0_2.png", "res/pic/ig_candy/candy_11_0_2.png"},
        {81, "res/pic/ig_candy/mud_1.png", ""},
        {82, "", "res/pic/ig_candy/goal_hv.png"},
        {84, "", "res/pic/ig_candy/goal_ginger.png"},
        {86, "res/pic/ig_candy/candy_25_ice2.png", ""},
        {87, "res/pic/ig_candy/tile_map_lock.png", "res/pic/ig_candy/tile_map_lock.png"},
        {88, "res/pic/ig_candy/tile_map_paper1.png", "res/pic/ig_candy/tile_map_paper1.png"},
        {89, "res/pic/ig_candy/tile_map_paper2.png", ""},
    };
    for (const Case& c : cases) {
        // Both tables take the same identifier as index. EXPECT_STREQ compares the characters;
        // EXPECT_EQ on two char pointers would compare addresses.
        EXPECT_STREQ(szCandySpriteNames[c.id], c.candy) << c.id;
        EXPECT_STREQ(gTargetSpriteNames[c.id], c.goal) << c.id;
    }
}

TEST(CandyColours, ColourTints) {
    EXPECT_EQ(kCandyColours[0].tint, qz::Color3B::WHITE);
    EXPECT_EQ(kCandyColours[6].tint, qz::Color3B(255, 127, 0));
    // Index 3 is blue, in line with the goal of identifier 3 above.
    EXPECT_EQ(kCandyColours[3].tint, qz::Color3B(0, 0, 255));
}
