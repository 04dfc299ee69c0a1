// The whole game through the window as a new player meets it: the title, the map, a level won,
// the shop, a booster bought, and all of it still there after quitting. Each run is the real
// program started afresh on one data folder, driven by scripted taps, checked through the screens
// and dialogs it reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "support/GamePlayRun.h"
#include "support/LevelFileJson.h"
#include "support/ProgramRun.h"

namespace {

// Design points of what the player taps.
const qz::Vec2 kTitlePlay(360.f, 260.f);
// Levels 1 and 2 as the map shows them when it opens on them.
const qz::Vec2 kFirstLevel(472.f, 400.f);
const qz::Vec2 kSecondLevel(541.f, 600.f);
const qz::Vec2 kEntryPlay(360.f, 300.f);
const qz::Vec2 kDialogClose(640.f, 960.f);
const qz::Vec2 kAdvertClose(648.f, 1128.f);
const qz::Vec2 kGoldButton(590.f, 1130.f);
const qz::Vec2 kSettingsButton(70.f, 1130.f);
const qz::Vec2 kVideoOffer(510.f, 760.f);
const qz::Vec2 kInterstitialOffer(510.f, 520.f);
const qz::Vec2 kFirstBooster(72.f, 75.f);
const qz::Vec2 kBuyButton(360.f, 420.f);

constexpr int kQuickWinMoves = 2;
// A long level to spend boosters on.
constexpr int kLongMoves = 30;
constexpr int kFourColours = 0b1111;
constexpr int kEasyStars[3] = {1000, 2500, 4000};
// Two stars on the first win pay 3 gold; the shop pays 10 and 50; a pack of the first booster
// costs 38.
constexpr int kGoldAfterWin = 3;
constexpr int kGoldAfterShop = kGoldAfterWin + 10 + 50;
constexpr int kGoldAfterPurchase = kGoldAfterShop - 38;

// Each of `expected` on a line of its own, in that order; the first one missing, or "".
std::string missingInOrder(const std::vector<std::string>& lines,
                           const std::vector<std::string>& expected) {
    size_t at = 0;
    for (const std::string& text : expected) {
        while (at < lines.size() && lines[at].find(text) == std::string::npos) {
            ++at;
        }
        if (at == lines.size()) {
            return text;
        }
        ++at;
    }
    return "";
}

class GameFlowWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::ofstream(levels()) << "{\"levels\":[" << quickWinLevelJson(kQuickWinMoves) << ","
                                << levelJson(7, 7, {}, kLongMoves,
                                             {{kRed, 30}, {kYellow, 30}, {kBlue, 30}, {kGreen, 30}},
                                             kEasyStars, kFourColours)
                                << "]}\n";
    }
    static std::string levels() { return ::testing::TempDir() + "game_flow_levels.json"; }

    void SetUp() override {
        dataDir = ::testing::TempDir() + "game_flow_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
    }

    // The game from its title screen, quitting after `seconds` with a screenshot `name`.
    std::vector<std::string> playGame(const std::string& taps, float seconds,
                                      const std::string& name) const {
        const ProgramRun run =
            ProgramRun::of(std::string("'") + QZ_PROGRAM + "' --data-dir '" + dataDir +
                           "' --levels '" + levels() + "' --seed 7 --report-play " + taps +
                           "--screenshot '" + shot(name) + "' --after " + std::to_string(seconds));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return ProgramRun::linesOf(run.out);
    }
    void spendFirstBooster() const { storeBoosterStock(dataDir, levels(), "0,3,3,3,3"); }
    std::string shot(const std::string& name) const { return dataDir + "/" + name + ".png"; }

    // The one swap that wins the first level, as the board hints it.
    std::string winningSwap(float seconds) const {
        const std::string scratch = dataDir + "/hint";
        std::filesystem::create_directories(scratch);
        const std::string hint =
            GamePlayRun::of(1, "--screenshot '" + scratch + "/hint.png' --after 2.5", scratch,
                            levels())
                .firstHint();
        EXPECT_FALSE(hint.empty());
        return "--touch '" + hint + "@" + std::to_string(seconds) + "' ";
    }

    std::string dataDir;
};

TEST_F(GameFlowWindowTest, ANewPlayerWinsTheFirstLevelShopsBuysABoosterAndKeepsItAll) {
    // Title, map, level 1 through its entry dialog, the win, its advert, home to the map.
    const std::vector<std::string> first =
        playGame(touchOption(kTitlePlay, 1.f) + touchOption(kFirstLevel, 3.f) +
                     touchOption(kEntryPlay, 4.f) + winningSwap(8.5f) +
                     touchOption(kAdvertClose, 18.f) + touchOption(kDialogClose, 19.f),
                 23.f, "first");
    EXPECT_EQ(missingInOrder(
                  first, {"screen: title",
                          "screen: map, top level 1, header at level 1, gold 0, open levels 1-1",
                          "dialog: level entry 1", "screen: level 1", "dialog: win",
                          "screen: map, top level 2, header moving, gold 3, open levels 1-2",
                          "screen: map, top level 2, header at level 2, gold " +
                              std::to_string(kGoldAfterWin) +
                              ", open levels 1-2 of 1-2, level "
                              "1 stars 2"}),
              "")
        << testing::PrintToString(first);

    // The shop from the gold button: an interstitial, then a rewarded video watched to its end.
    const std::vector<std::string> shop =
        playGame(touchOption(kTitlePlay, 1.f) + touchOption(kGoldButton, 3.f) +
                     touchOption(kInterstitialOffer, 4.5f) + touchOption(kAdvertClose, 8.5f) +
                     touchOption(kVideoOffer, 9.5f) + touchOption(kAdvertClose, 15.5f) +
                     touchOption(kDialogClose, 16.5f),
                 18.5f, "shop");
    EXPECT_EQ(missingInOrder(shop, {"dialog: shop, offer uses 5/5",
                                    "gold " + std::to_string(kGoldAfterWin + 10),
                                    "dialog: shop, offer uses 5/4", "dialog: shop, offer uses 4/4",
                                    "gold " + std::to_string(kGoldAfterShop), "dialog: none"}),
              "")
        << testing::PrintToString(shop);

    // Level 2 with the first booster spent (its cascades would make a scripted run of spending
    // it depend on every candy drawn), then a pack of it bought with the gold earned.
    spendFirstBooster();
    const std::vector<std::string> purchase =
        playGame(touchOption(kTitlePlay, 1.f) + touchOption(kSecondLevel, 3.f) +
                     touchOption(kEntryPlay, 4.f) + touchOption(kFirstBooster, 8.f) +
                     touchOption(kBuyButton, 9.5f),
                 11.f, "purchase");
    EXPECT_EQ(
        missingInOrder(purchase, {"dialog: level entry 2", "screen: level 2", "stock 0/3/3/3/3",
                                  "dialog: booster purchase 0, price 38", "stock 3/3/3/3/3"}),
        "")
        << testing::PrintToString(purchase);

    // Quitting and starting again keeps the progress, the gold and the stock.
    const std::string progress =
        ProgramRun::of(std::string("'") + QZ_PROGRAM + "' --data-dir '" + dataDir + "' --levels '" +
                       levels() + "' --list-levels")
            .out;
    EXPECT_NE(progress.find("top level 2, boosters 3/3/3/3/3, gold " +
                            std::to_string(kGoldAfterPurchase) + "\n"),
              std::string::npos)
        << progress;
    EXPECT_NE(progress.find("stars 2\n"), std::string::npos) << progress;
    const GamePlayRun next =
        GamePlayRun::of(2, "--screenshot '" + shot("next") + "' --after 1", dataDir, levels());
    ASSERT_FALSE(next.report.empty()) << next.program.err;
    EXPECT_NE(next.report.front().find("stock 3/3/3/3/3"), std::string::npos)
        << next.report.front();
}

TEST_F(GameFlowWindowTest, TheBackKeyLeavesEachScreenAsItSays) {
    const std::vector<std::string> lines = playGame(
        touchOption(kTitlePlay, 1.f) + touchOption(kSettingsButton, 3.f) + "--back-key 4.5 " +
            touchOption(kFirstLevel, 5.5f) + "--back-key 7 " + touchOption(kFirstLevel, 8.f) +
            touchOption(kEntryPlay, 9.f) + "--back-key 13 --back-key 14.5 ",
        15.f, "back");
    EXPECT_EQ(missingInOrder(lines, {"screen: map", "dialog: settings", "dialog: none",
                                     "dialog: level entry 1", "dialog: none", "screen: level 1",
                                     "paused, dialog pause", "playing"}),
              "")
        << testing::PrintToString(lines);
    const std::vector<std::string> leaving =
        playGame(touchOption(kTitlePlay, 1.f) + "--back-key 3.5 ", 5.f, "title");
    EXPECT_EQ(missingInOrder(leaving, {"screen: title", "screen: map", "screen: title"}), "")
        << testing::PrintToString(leaving);
}

}  // namespace
