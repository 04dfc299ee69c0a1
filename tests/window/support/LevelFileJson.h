#pragma once

#include <string>
#include <vector>

// What the window tests' own level files are made of.
struct Goal {
    int candy;
    int count;
};

constexpr int kRed = 1;
constexpr int kYellow = 2;
constexpr int kBlue = 3;
constexpr int kGreen = 4;

// One level of a level file: a board of rows x cols, the candies given for its top rows (the rest
// are drawn from `colourBits`), the moves and the goals.
std::string levelJson(int rows, int cols, const std::vector<std::vector<int>>& candies, int moves,
                      const std::vector<Goal>& goals, const int (&stars)[3], int colourBits);

// Two stars for any score a match makes, none can reach the third.
constexpr int kQuickWinStars[3] = {10, 20, 1000000};

// Three reds that only one swap lines up, refilled without red: won with that swap, two stars.
std::string quickWinLevelJson(int moves);
// The same board with one move and a goal of more reds than it can make: that swap loses it.
std::string quickLossLevelJson();
