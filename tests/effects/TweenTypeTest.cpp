/*
 * Checks that reversing an easing type swaps ease-in with ease-out and leaves other numbers alone.
 * A table of plain integers drives one test per pair, and a separate test ties those integers to
 * the enum's names, without which the table would mean little.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "effects/TweenType.h"

namespace {

// Both are plain integers, so the table can also hold numbers outside the enum, such as -1 and 31.
struct Swap {
    int type;
    int reversed;
};

// Lets a failing case print as "4 to 5".
std::ostream& operator<<(std::ostream& out, const Swap& s) {
    return out << s.type << " to " << s.reversed;
}

// Ease-in and ease-out trade places within each family; linear, in-out and unknown numbers stay.
const Swap kSwaps[] = {
    {0, 0},   {1, 2},   {2, 1},   {3, 3},   {4, 5},   {5, 4},   {6, 6},   {7, 8},       {8, 7},
    {9, 9},   {10, 11}, {11, 10}, {12, 12}, {13, 14}, {14, 13}, {15, 15}, {16, 17},     {17, 16},
    {18, 18}, {19, 20}, {20, 19}, {21, 21}, {22, 23}, {23, 22}, {24, 24}, {25, 26},     {26, 25},
    {27, 27}, {28, 29}, {29, 28}, {30, 30}, {-1, -1}, {31, 31}, {32, 32}, {1000, 1000},
};

class TweenTypeTest : public ::testing::TestWithParam<Swap> {};

TEST_P(TweenTypeTest, ReverseSwapsEaseInAndEaseOut) {
    const Swap& s = GetParam();
    EXPECT_EQ(reverseTweenType(static_cast<TweenType>(s.type)), static_cast<TweenType>(s.reversed));
}

// Test names may not contain a minus sign, so -1 becomes TypeMinus1.
INSTANTIATE_TEST_SUITE_P(Types, TweenTypeTest, ::testing::ValuesIn(kSwaps),
                         [](const ::testing::TestParamInfo<Swap>& param) {
                             const int type = param.param.type;
                             return type < 0 ? "TypeMinus" + std::to_string(-type)
                                             : "Type" + std::to_string(type);
                         });

TEST(TweenTypeNumbers, FamiliesAreNumberedInOrder) {
    EXPECT_EQ(static_cast<int>(TweenType::Linear), 0);
    EXPECT_EQ(static_cast<int>(TweenType::SineIn), 1);
    EXPECT_EQ(static_cast<int>(TweenType::QuadraticIn), 4);
    EXPECT_EQ(static_cast<int>(TweenType::ElasticOut), 23);
    EXPECT_EQ(static_cast<int>(TweenType::BounceInOut), 30);
    EXPECT_EQ(reverseTweenType(TweenType::BounceOut), TweenType::BounceIn);
}

}  // namespace
