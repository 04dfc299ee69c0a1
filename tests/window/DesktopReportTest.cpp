// What the desktop program's play report says of the dialogs over a level: the one the player
// sees on top.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Types.h"
#include "support/GamePlayRun.h"
#include "support/LevelFileJson.h"

namespace {

const qz::Vec2 kFirstBooster(72.f, 75.f);
const qz::Vec2 kBuyButton(360.f, 420.f);

TEST(DesktopReportTest, TheShopOpenedFromTheBoosterPurchaseIsReportedAsTheShop) {
    const std::string dataDir = ::testing::TempDir() + "desktop_report_shop";
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    const std::string levels = dataDir + "/levels.json";
    constexpr int kStars[3] = {1000, 2500, 4000};
    std::ofstream(levels) << "{\"levels\":["
                          << levelJson(7, 7, {}, 30, {{kRed, 30}}, kStars, 0b1111) << "]}\n";
    // No stock of the first booster and no gold: buying it opens the shop over the purchase.
    storeBoosterStock(dataDir, levels, "0,3,3,3,3");

    const GamePlayRun run =
        GamePlayRun::of(1,
                        touchOption(kFirstBooster, 2.5f) + touchOption(kBuyButton, 3.5f) +
                            "--screenshot '" + dataDir + "/shop.png' --after 4.5",
                        dataDir, levels);
    ASSERT_EQ(run.program.exitCode, 0) << run.program.err;
    bool purchase = false;
    for (const std::string& line : run.report) {
        purchase = purchase || line.find("dialog booster purchase") != std::string::npos;
    }
    EXPECT_TRUE(purchase) << run.program.out;
    ASSERT_FALSE(run.report.empty());
    EXPECT_NE(run.report.back().find("dialog shop"), std::string::npos) << run.program.out;
    std::filesystem::remove_all(dataDir);
}

}  // namespace
