/*
 * Assembles the JSON text of a one-level file by hand and offers two ready-made levels on the same
 * small board. The grids and the target list are written at a fixed size, whatever the board or
 * the goals need, and the surplus entries are filled with neutral values.
 */
#include "support/LevelFileJson.h"

std::string levelJson(int rows, int cols, const std::vector<std::vector<int>>& candies, int moves,
                      const std::vector<Goal>& goals, const int (&stars)[3], int colourBits) {
    std::string cells;
    std::string given;
    // The grids are 10 x 9 for every board. A board of 3 x 4 therefore has four 0s and five 2s in
    // each of its first three rows of cells, and only 2s below.
    for (int r = 0; r < 10; ++r) {
        std::string cellRow;
        std::string candyRow;
        for (int c = 0; c < 9; ++c) {
            // 2: no cell there.
            cellRow += std::string(c ? "," : "") + (r < rows && c < cols ? "0" : "2");
            // The given rows may be fewer or shorter than the board. A position without a given
            // candy is written as 0.
            const bool fixed = r < static_cast<int>(candies.size()) &&
                               c < static_cast<int>(candies[static_cast<size_t>(r)].size());
            candyRow +=
                std::string(c ? "," : "") +
                std::to_string(fixed ? candies[static_cast<size_t>(r)][static_cast<size_t>(c)] : 0);
        }
        cells += std::string(r ? "," : "") + "[" + cellRow + "]";
        given += std::string(r ? "," : "") + "[" + candyRow + "]";
    }
    std::string targets;
    // Exactly four targets are written: missing ones become a zero target with a zero count, and
    // goals after the fourth are dropped.
    for (size_t i = 0; i < 4; ++i) {
        const Goal goal = i < goals.size() ? goals[i] : Goal{0, 0};
        targets += std::string(i ? "," : "") + "{\"target\":" + std::to_string(goal.candy) +
                   ",\"count\":" + std::to_string(goal.count) + "}";
    }
    return "{\"Height\":" + std::to_string(rows) + ",\"Width\":" + std::to_string(cols) +
           ",\"cells\":[" + cells + "],\"candies\":[" + given +
           "],\"moveortime\":0,\"movecount\":" + std::to_string(moves) + ",\"targets\":[" +
           targets + "],\"scores\":[" + std::to_string(stars[0]) + "," + std::to_string(stars[1]) +
           "," + std::to_string(stars[2]) + "],\"color\":" + std::to_string(colourBits) + "}";
}

namespace {

// Swapping the red and the blue in the middle of the last row puts reds in the third column of all
// three rows.
const std::vector<std::vector<int>> kOneSwap = {{kYellow, kGreen, kRed, kGreen},
                                                {kYellow, kGreen, kRed, kYellow},
                                                {kBlue, kRed, kBlue, kGreen}};
// Bit 0 stands for kRed, bit 1 for kYellow and so on, so clearing the lowest bit leaves the other
// three colours.
constexpr int kWithoutRed = 0b1110;
// More than the twelve cells of the 3 x 4 board could ever hold, and no red is refilled.
constexpr int kRedsNeverMet = 30;

}  // namespace

std::string quickWinLevelJson(int moves) {
    return levelJson(3, 4, kOneSwap, moves, {{kRed, 3}}, kQuickWinStars, kWithoutRed);
}

std::string quickLossLevelJson() {
    return levelJson(3, 4, kOneSwap, 1, {{kRed, kRedsNeverMet}}, kQuickWinStars, kWithoutRed);
}
