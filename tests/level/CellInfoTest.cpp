/*
 * Feeds packed cell and candy codes to CellInfo::initWithValue and compares the decoded fields.
 * One table varies the cell code with candy code 0, the other the candy code with cell code 0, so
 * a failure points to one half of the decoding. The last test checks a cell before any call and
 * after two calls in a row.
 */
#include <gtest/gtest.h>

#include "level/CellInfo.h"

TEST(CellInfo, CellCodes) {
    struct Case {
        int code;
        bool hole;
        bool passThrough;
        bool dropEnter;
        bool dropBox;
        int entrance;
        int exit;
    };
    // The last digit picks the kind of cell, the two before it the exit id and the rest the
    // entrance id: 12345 gives 5, 34 and 12. Holes keep no portal ids, so 1012 and 11 end with 0
    // and 0.
    const Case cases[] = {
        {0, false, true, false, false, 0, 0},    {1, true, true, false, false, 0, 0},
        {2, true, false, false, false, 0, 0},    {3, false, true, true, false, 0, 0},
        {4, false, true, false, true, 0, 0},     {5, false, true, false, false, 0, 0},
        {9, false, true, false, false, 0, 0},    {11, true, true, false, false, 0, 0},
        {1012, true, false, false, false, 0, 0}, {2000, false, true, false, false, 2, 0},
        {20, false, true, false, false, 0, 2},   {23, false, true, true, false, 0, 2},
        {1010, false, true, false, false, 1, 1}, {12345, false, true, false, false, 12, 34},
    };
    for (const Case& c : cases) {
        CellInfo cell;
        // Row and column differ so that swapping them would show.
        cell.initWithValue(4, 7, c.code, 0);
        EXPECT_EQ(cell.row, 4);
        EXPECT_EQ(cell.col, 7);
        EXPECT_EQ(cell.isHole, c.hole) << c.code;
        EXPECT_EQ(cell.passThrough, c.passThrough) << c.code;
        EXPECT_EQ(cell.dropEnter, c.dropEnter) << c.code;
        EXPECT_EQ(cell.dropBox, c.dropBox) << c.code;
        EXPECT_EQ(cell.portalEnterId, c.entrance) << c.code;
        EXPECT_EQ(cell.portalExitId, c.exit) << c.code;
    }
}

TEST(CellInfo, CandyCodes) {
    struct Case {
        int code;
        int candy;
        int paper;
        int ice;
        bool locked;
        int bombTime;
    };
    // From the right: two digits of candy, one digit holding paper * 3 + ice, one for the lock,
    // then the bomb time. So 51785 is candy 85, 7 = 2 * 3 + 1 for paper 2 and ice 1, locked, bomb
    // time 5.
    const Case cases[] = {
        {3, 3, 0, 0, false, 0},     {0, 0, 0, 0, false, 0},   {99, 99, 0, 0, false, 0},
        {401, 1, 1, 1, false, 0},   {1000, 0, 0, 0, true, 0}, {1099, 99, 0, 0, true, 0},
        {900, 0, 3, 0, false, 0},   {200, 0, 0, 2, false, 0}, {120041, 41, 0, 0, false, 12},
        {51785, 85, 2, 1, true, 5},
    };
    for (const Case& c : cases) {
        CellInfo cell;
        cell.initWithValue(0, 0, 0, c.code);
        EXPECT_EQ(cell.candyId, c.candy) << c.code;
        EXPECT_EQ(cell.paperLevel, c.paper) << c.code;
        EXPECT_EQ(cell.iceLevel, c.ice) << c.code;
        EXPECT_EQ(cell.locked, c.locked) << c.code;
        EXPECT_EQ(cell.bombTime, c.bombTime) << c.code;
    }
}

TEST(CellInfo, DefaultsAndReinitialisation) {
    CellInfo cell;
    EXPECT_EQ(cell.row, -1);
    EXPECT_TRUE(cell.isHole);
    EXPECT_TRUE(cell.passThrough);
    EXPECT_EQ(cell.portalPartner, nullptr);

    // Sets both portal ids, the lock and a paper level, which the second call has to clear.
    cell.initWithValue(1, 1, 1010, 1401);
    cell.initWithValue(2, 3, 0, 5);
    EXPECT_EQ(cell.portalEnterId, 0);
    EXPECT_EQ(cell.portalExitId, 0);
    EXPECT_FALSE(cell.locked);
    EXPECT_EQ(cell.paperLevel, 0);
    EXPECT_EQ(cell.candyId, 5);
}
