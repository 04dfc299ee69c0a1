// The moves a designer writes for quenzel-sim replay: swaps and booster uses.
#include "harness/SimMove.h"

#include <gtest/gtest.h>

namespace {

TEST(SimMoveTest, ReadsSwapsAndBoosterUsesAndWritesThemBackAlike) {
    struct Case {
        const char* text;
        int row;
        int col;
        Direction direction;
        BoosterType booster;
    };
    // A swap has a direction and no booster, a booster use has a booster and Direction::None. Rows
    // such as 12 show that coordinates may have more than one digit.
    const Case cases[] = {
        {"3,4,up", 3, 4, Direction::Up, BoosterType::NoBooster},
        {"0,8,right", 0, 8, Direction::Right, BoosterType::NoBooster},
        {"B:0@3,4", 3, 4, Direction::None, BoosterType::RowClear},
        {"B:1@0,0", 0, 0, Direction::None, BoosterType::ColumnClear},
        {"B:2@9,8", 9, 8, Direction::None, BoosterType::CrossClear},
        {"B:3@12,1", 12, 1, Direction::None, BoosterType::AreaClear},
        {"B:4@5,6", 5, 6, Direction::None, BoosterType::ColorClear},
    };
    for (const Case& c : cases) {
        SimMove move;
        ASSERT_TRUE(SimMove::parse(c.text, &move)) << c.text;
        EXPECT_EQ(move.row, c.row) << c.text;
        EXPECT_EQ(move.col, c.col) << c.text;
        EXPECT_EQ(move.direction, c.direction) << c.text;
        EXPECT_EQ(move.booster, c.booster) << c.text;
        EXPECT_EQ(move.isBooster(), c.booster != BoosterType::NoBooster) << c.text;
        // Writing the parsed move gives the same text again, so a recorded move can be replayed as
        // it stands.
        EXPECT_EQ(move.text(), c.text);
    }
}

TEST(SimMoveTest, RefusesTextOfNeitherForm) {
    // Among these are a swap without a direction, a booster with one, a lower-case b and a good
    // text with a space after it.
    for (const char* text :
         {"B:5@1,1", "B:-1@1,1", "B:x@1,1", "B:@1,1", "B:0@1", "B:0@1,", "B:0@1,1,up", "B:0,1,1",
          "B0@1,1", "b:0@1,1", "B:0@-1,1", "B:00@", "1,1", "1,1,sideways", "B:0@1,1 "}) {
        // Starts from a move that none of the texts contain, so a parse that fails halfway after
        // storing a field would show.
        SimMove move{7, 7, Direction::Left, BoosterType::NoBooster};
        EXPECT_FALSE(SimMove::parse(text, &move)) << text;
        EXPECT_EQ(move.text(), "7,7,left") << "left alone after " << text;
    }
}

}  // namespace
