/*
 * Checks how the list containers grow, shift and reset by reading their public count, capacity and
 * data fields next to the results of their methods. Each test builds its own container, so none
 * depends on another.
 */
#include <gtest/gtest.h>

#include "core/CandyList.h"
#include "core/List.h"

TEST(List, GrowsByEightSlotsOnlyWhenFull) {
    List<int> list;
    for (int i = 0; i < 8; ++i) {
        list.add(i * 10);
    }
    int* before = list.data;
    EXPECT_EQ(list.capacity, 8);
    EXPECT_EQ(list.data, before);

    list.add(80);
    EXPECT_EQ(list.capacity, 16);
    EXPECT_EQ(list.count, 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(list[i], i * 10);
    }
    // The slots past count are zeroed after growing.
    EXPECT_EQ(list.data[15], 0);
}

TEST(List, RemoveShiftsLaterElementsAndLookupFindsFirst) {
    List<int> list(3);
    for (int value : {5, 7, 5, 9}) {
        list.add(value);
    }
    // The fourth add finds the three requested slots full and gains eight more, 3 + 8 = 11.
    EXPECT_EQ(list.capacity, 11);
    EXPECT_EQ(list.indexOf(5), 0);
    EXPECT_EQ(list.indexOf(4), -1);

    list.removeAt(0);
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(list[0], 7);
    EXPECT_EQ(list[1], 5);
    EXPECT_EQ(list[2], 9);
    // The second 5 was at index 2 and has moved down one place.
    EXPECT_EQ(list.indexOf(5), 1);

    list.removeAt(7);  // out of range: nothing happens
    EXPECT_EQ(list.count, 3);

    // Clearing drops the elements but keeps the eleven slots for reuse.
    list.clear();
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.capacity, 11);
}

TEST(CandyList, StartsEmptyWithEightSlotsForNonPositiveCapacity) {
    for (int capacity : {0, -3}) {
        CandyList group(capacity);
        EXPECT_EQ(group.candies.capacity, 8) << capacity;
    }
    CandyList group(20);
    EXPECT_EQ(group.candies.capacity, 20);
    EXPECT_EQ(group.candies.count, 0);
    EXPECT_EQ(group.delay, 0.0f);
    EXPECT_FALSE(group.specialAtFirst);
    EXPECT_EQ(group.reason, ExplosionReason::Matched);
    EXPECT_EQ(group.direction, Direction::None);
}
