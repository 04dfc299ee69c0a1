/*
 * Covers the player's saved progress: levels, gold, boosters, stars, scores, the rating prompt and
 * the daily advert allowance. Top level, gold and booster stock are loaded when GameData is
 * created, so tests store a value before the first getInstance() or call restart() after it.
 * Advert and rating values are read from the store on each call and can change under a living
 * object. Time comes from a settable clock, and tests that depend on the calendar also fix the
 * time zone.
 */
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "support/TempStore.h"

namespace {
class GameDataTest : public TempStoreTest {};

// The process's time zone for one test, put back afterwards.
class LocalTimeZone {
  public:
    explicit LocalTimeZone(const char* zone) {
        const char* previous = std::getenv("TZ");
        hadOne = previous != nullptr;
        // The text is copied because setenv may invalidate the pointer from getenv. hadOne is kept
        // apart from it, since an empty TZ and a missing one mean different things.
        saved = hadOne ? previous : "";
        setenv("TZ", zone, 1);
        // The C library may keep the old zone until tzset() rereads TZ.
        tzset();
    }
    ~LocalTimeZone() {
        if (hadOne) {
            setenv("TZ", saved.c_str(), 1);
        } else {
            // Putting back an empty string would not restore a missing variable: glibc takes an
            // empty TZ as UTC and a missing one as the system's zone.
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    bool hadOne = false;
    std::string saved;
};

// 2026-03-10 12:00 in Berlin (UTC+1).
constexpr int64_t kBerlinNoon = 1773140400;
}  // namespace

TEST_F(GameDataTest, FreshInstall) {
    GameData* data = GameData::getInstance();
    EXPECT_EQ(data->topLevel, 1);
    EXPECT_EQ(data->gold, 0);
    for (int count : data->boosterCount) {
        EXPECT_EQ(count, 3);
    }
    EXPECT_EQ(data->getLevelStar(1), 0);
    EXPECT_EQ(data->getLevelMaxScore(17), 0);
    EXPECT_EQ(data->getTodayAvailableAds(0), 5);
    // With no prompt on record the answer is 7 days.
    EXPECT_EQ(data->getLastRateAbsDays(), 7);
    EXPECT_FALSE(data->isRateClickOk());
}

TEST_F(GameDataTest, StoredValuesAreReadAtStart) {
    qz::UserDefault* store = qz::UserDefault::getInstance();
    store->setIntegerForKey("toplevel", -4);
    store->setIntegerForKey("gold", 250);
    // Empty pieces are dropped, so 7 moves up to the third place. The unreadable x counts as 0,
    // and so do the places the text does not reach, rather than the 3 of a fresh install.
    store->setStringForKey("BoosterCount", "1,x,,7");
    GameData* data = GameData::getInstance();
    EXPECT_EQ(data->topLevel, 1);
    EXPECT_EQ(data->gold, 250);
    const int expected[5] = {1, 0, 7, 0, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(data->boosterCount[i], expected[i]) << i;
    }
}

TEST_F(GameDataTest, BoosterStockRoundTrip) {
    GameData* data = GameData::getInstance();
    const int stock[5] = {0, 12, 3, 250, 1};
    std::copy(std::begin(stock), std::end(stock), data->boosterCount);
    data->saveBooster();
    // The text ends in a comma; reading it back works because the empty piece after it is dropped.
    EXPECT_EQ(data->userDefault->getStringForKey("BoosterCount"), "0,12,3,250,1,");
    restart();
    GameData* reloaded = GameData::getInstance();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(reloaded->boosterCount[i], stock[i]) << i;
    }
}

// A plain TEST is enough, as the splitter is static and needs no store. It keeps seven pieces
// although there are only five boosters, so its caller has to mind the length.
TEST(GameDataStrings, PiecesBetweenSeparators) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"3,3,3,3,3,", {"3", "3", "3", "3", "3"}},
        {",,,", {}},
        {"", {}},
        {"a,,b", {"a", "b"}},
        {"1,2,3,4,5,6,7", {"1", "2", "3", "4", "5", "6", "7"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameData::componentsSeparatedByString(c.text, ","), c.pieces) << c.text;
    }
}

TEST_F(GameDataTest, WinningRecordsWithoutEverLoweringThem) {
    GameData* data = GameData::getInstance();
    data->topLevel = 5;
    // Winning the top level opens the next one, so 5 becomes 6. The later wins of levels 3 and 5
    // lie below the top and leave it at 6.
    data->onLevelPass(5, 1200, 2);
    EXPECT_EQ(data->topLevel, 6);
    EXPECT_EQ(data->getLevelMaxScore(5), 1200);
    EXPECT_EQ(data->getLevelStar(5), 2);

    data->onLevelPass(3, 900, 1);
    // A weaker replay, 800 points and one star, must not replace 1200 and two.
    data->onLevelPass(5, 800, 1);
    EXPECT_EQ(data->topLevel, 6);
    EXPECT_EQ(data->getLevelMaxScore(5), 1200);
    EXPECT_EQ(data->getLevelStar(5), 2);
    data->onLevelPass(5, 1500, 3);
    EXPECT_EQ(data->getLevelMaxScore(5), 1500);
    EXPECT_EQ(data->getLevelStar(5), 3);
    // Returns the best score after the call: 1000 loses to the stored 1500, while 2000 becomes the
    // new best.
    EXPECT_EQ(data->setAndGetLevelMaxScore(5, 1000), 1500);
    EXPECT_EQ(data->setAndGetLevelMaxScore(5, 2000), 2000);

    restart();
    GameData* reloaded = GameData::getInstance();
    EXPECT_EQ(reloaded->topLevel, 6);
    EXPECT_EQ(reloaded->getLevelMaxScore(3), 900);
    EXPECT_EQ(reloaded->getLevelStar(3), 1);
}

TEST_F(GameDataTest, StarsAreClamped) {
    GameData* data = GameData::getInstance();
    // Values are held between 0 and 3. The second pair takes the stored 3 down to 0, so
    // setLevelStar() does lower a value; keeping the best is the business of onLevelPass().
    const std::pair<int, int> cases[] = {{5, 3}, {-1, 0}, {2, 2}};
    for (auto [given, stored] : cases) {
        data->setLevelStar(9, given);
        EXPECT_EQ(data->getLevelStar(9), stored) << given;
    }
}

TEST_F(GameDataTest, DebugSwitchOpensLevelsWithoutStoringThem) {
    // Set before the first getInstance(), as the top level is chosen when the object is created.
    g_bDebugMode = true;
    EXPECT_EQ(GameData::getInstance()->topLevel, 1600);
    EXPECT_FALSE(qz::UserDefault::getInstance()->hasKey("toplevel"));
}

TEST_F(GameDataTest, RatePromptBookkeeping) {
    GameData* data = GameData::getInstance();
    qz::Clock::setNowForTesting(kBerlinNoon);
    data->setRateAbsDays();
    EXPECT_EQ(data->getLastRateAbsDays(), 0);
    // Days here are full 86400-second spans, not calendar dates: one second short of three spans
    // still counts as 2, although the date has already moved on by three.
    qz::Clock::setNowForTesting(kBerlinNoon + 3 * 86400 - 1);
    EXPECT_EQ(data->getLastRateAbsDays(), 2);
    qz::Clock::setNowForTesting(kBerlinNoon + 3 * 86400);
    EXPECT_EQ(data->getLastRateAbsDays(), 3);

    data->clickRateOk();
    restart();
    EXPECT_TRUE(GameData::getInstance()->isRateClickOk());
}

TEST_F(GameDataTest, ARatePromptTimeNoClockCouldHaveGivenReadsWithoutOverflow) {
    constexpr int64_t kLowest = std::numeric_limits<int64_t>::min();
    constexpr int64_t kHighest = std::numeric_limits<int64_t>::max();
    // A negative time reads as 7 days, which avoids subtracting the lowest value and overflowing.
    // Time 0 is valid and gives 1773140400 / 86400 = 20522 days. For the highest value the
    // difference fits 64 bits, but its count of days is far below the int range and is held to the
    // lowest int.
    const struct {
        int64_t stored;
        int days;
    } cases[] = {
        {kLowest, 7},
        {-1, 7},
        {0, static_cast<int>(kBerlinNoon / 86400)},
        {kHighest, std::numeric_limits<int>::min()},
    };
    qz::Clock::setNowForTesting(kBerlinNoon);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Stored as the raw bytes of a 64-bit integer, the form in which the getter reads it.
        qz::UserDefault::getInstance()->setDataForKey("time_rate", &c.stored, sizeof c.stored);
        EXPECT_EQ(GameData::getInstance()->getLastRateAbsDays(), c.days);
    }
}

TEST_F(GameDataTest, DailyAdvertAllowanceRenewsAtLocalMidnight) {
    // Local midnight here is 23:00 UTC, so counting days in UTC would renew the allowance an hour
    // late.
    const LocalTimeZone berlin("Europe/Berlin");

    GameData* data = GameData::getInstance();
    qz::Clock::setNowForTesting(kBerlinNoon);
    for (int use = 0; use < 5; ++use) {
        // Asked before each use, so the answers run 5, 4, 3, 2, 1.
        EXPECT_EQ(data->getTodayAvailableAds(1), 5 - use);
        data->setTodayAdsClick(1);
    }
    EXPECT_EQ(data->getTodayAvailableAds(1), 0);
    EXPECT_EQ(data->getTodayAvailableAds(2), 5);  // each offer has its own allowance

    // 23:59:59 the same day, then 00:00:00 the next.
    qz::Clock::setNowForTesting(kBerlinNoon + 12 * 3600 - 1);
    EXPECT_EQ(data->getTodayAvailableAds(1), 0);
    qz::Clock::setNowForTesting(kBerlinNoon + 12 * 3600);
    EXPECT_EQ(data->getTodayAvailableAds(1), 5);
    data->setTodayAdsClick(1);
    EXPECT_EQ(data->getTodayAvailableAds(1), 4);
}

// A day has to be told by the calendar, not by adding 86400 seconds. On the 25-hour day, 23:30 is
// 88200 seconds after midnight, so a fixed length would already have renewed the allowance. Noon
// on 2038-01-19 is 2147511600, above the 32-bit limit of 2147483647, so the times need 64 bits.
TEST_F(GameDataTest, DailyAdvertAllowanceFollowsTheCalendarAcrossClockChangesAndPast2038) {
    const LocalTimeZone berlin("Europe/Berlin");
    struct Case {
        const char* name;
        int64_t usedAt;
        int64_t askedAt;
        // One use is made at usedAt, so 4 means askedAt falls on the same day and 5 means the
        // allowance was renewed.
        int left;
    };
    // Berlin's clocks go forward on 2024-03-31 (a 23-hour day) and back on 2024-10-27 (25 hours).
    const Case cases[] = {
        {"the morning after the 23-hour day", 1711879200 /* 03-31 12:00 */,
         1711951200 /* 04-01 08:00 */, 5},
        {"the 23-hour day, before and after the change", 1711841400 /* 03-31 00:30 */,
         1711879200 /* 03-31 12:00 */, 4},
        {"the night before the 23-hour day", 1711837800 /* 03-30 23:30 */,
         1711841400 /* 03-31 00:30 */, 5},
        {"late on the 25-hour day", 1729981800 /* 10-27 00:30 */, 1730068200 /* 10-27 23:30 */, 4},
        {"just after the 25-hour day", 1730068200 /* 10-27 23:30 */, 1730070600 /* 10-28 00:10 */,
         5},
        {"the day 32-bit seconds run out, and the next", 2147511600 /* 2038-01-19 12:00 */,
         2147587200 /* 2038-01-20 09:00 */, 5},
        {"one day in 2040", 2222150400 /* 2040-06-01 10:00 */, 2222200799 /* 2040-06-01 23:59:59 */,
         4},
        {"the next day in 2040", 2222150400 /* 2040-06-01 10:00 */,
         2222200800 /* 2040-06-02 00:00 */, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qz::Clock::setNowForTesting(c.usedAt);
        GameData::getInstance()->setTodayAdsClick(0);
        // Makes the answer come from what was stored rather than from the object that recorded the
        // use.
        restart();
        qz::Clock::setNowForTesting(c.askedAt);
        EXPECT_EQ(GameData::getInstance()->getTodayAvailableAds(0), c.left);
        // Both keys go, because the rows are not in order of time: the second one starts before
        // the first one ends.
        qz::UserDefault::getInstance()->deleteValueForKey("DailyAds_0");
        qz::UserDefault::getInstance()->deleteValueForKey("DailyTotalAds_0");
    }
}

TEST_F(GameDataTest, AnAllowanceStoredByEarlierVersionsIsStillRead) {
    const LocalTimeZone berlin("Europe/Berlin");
    // 2026-03-10 00:00 in Berlin, as the day's start was always kept: a 32-bit int.
    qz::UserDefault::getInstance()->setIntegerForKey("DailyAds_1", 1773097200);
    // The total counts what is left, not what was used, so 2 comes back as 2 on the same day.
    qz::UserDefault::getInstance()->setIntegerForKey("DailyTotalAds_1", 2);
    qz::Clock::setNowForTesting(kBerlinNoon);
    EXPECT_EQ(GameData::getInstance()->getTodayAvailableAds(1), 2);
    qz::Clock::setNowForTesting(kBerlinNoon + 12 * 3600);
    EXPECT_EQ(GameData::getInstance()->getTodayAvailableAds(1), 5);
}

TEST_F(GameDataTest, AStoredAdvertAllowanceOutOfRangeIsHeldToTheDays) {
    const LocalTimeZone berlin("Europe/Berlin");
    // Midnight of the day the clock shows, so the stored count is still in force and is not
    // replaced by a fresh 5.
    qz::UserDefault::getInstance()->setIntegerForKey("DailyAds_1", 1773097200);
    qz::Clock::setNowForTesting(kBerlinNoon);
    const std::pair<int, int> cases[] = {{std::numeric_limits<int>::max(), 5}, {-3, 0}, {4, 4}};
    for (auto [stored, left] : cases) {
        qz::UserDefault::getInstance()->setIntegerForKey("DailyTotalAds_1", stored);
        EXPECT_EQ(GameData::getInstance()->getTodayAvailableAds(1), left) << stored;
    }
}

TEST_F(GameDataTest, StoredValuesOutOfRangeAreBroughtIntoRange) {
    struct Case {
        const char* key;
        long long stored;  // an int, or the booster text below
        const char* boosters;
        int top, gold, star3, score4;
        int stock[5];
    };
    constexpr int kTop = std::numeric_limits<int>::max();
    // Each row spoils one key and expects the rest to stay at fresh-install values. In the booster
    // texts a number too long for an int still goes to the limit of its sign, so it ends at the
    // maximum or at 0. Pieces that are not plain numbers, such as 12x, a 4 after a space, or +6,
    // count as 0 and keep their place, so the pieces after them do not shift.
    const Case cases[] = {
        {"gold", kTop, nullptr, 1, GameData::kMaxGold, 0, 0, {3, 3, 3, 3, 3}},
        {"gold", -40, nullptr, 1, 0, 0, 0, {3, 3, 3, 3, 3}},
        {"toplevel", 0, nullptr, 1, 0, 0, 0, {3, 3, 3, 3, 3}},
        {"star3", kTop, nullptr, 1, 0, 3, 0, {3, 3, 3, 3, 3}},
        {"star3", 99, nullptr, 1, 0, 3, 0, {3, 3, 3, 3, 3}},
        {"star3", -7, nullptr, 1, 0, 0, 0, {3, 3, 3, 3, 3}},
        {"score4", -7, nullptr, 1, 0, 0, 0, {3, 3, 3, 3, 3}},
        {"BoosterCount",
         0,
         "99999999999999999999,-3,2147483647,12x,-99999999999999999999",
         1,
         0,
         0,
         0,
         {GameData::kMaxBoosters, 0, GameData::kMaxBoosters, 0, 0}},
        {"BoosterCount", 0, "1000, 4,5,+6,999", 1, 0, 0, 0, {GameData::kMaxBoosters, 0, 5, 0, 999}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        qz::UserDefault* store = qz::UserDefault::getInstance();
        if (c.boosters != nullptr) {
            store->setStringForKey(c.key, c.boosters);
        } else {
            store->setIntegerForKey(c.key, static_cast<int>(c.stored));
        }
        restart();
        GameData* data = GameData::getInstance();
        EXPECT_EQ(data->topLevel, c.top);
        EXPECT_EQ(data->gold, c.gold);
        EXPECT_EQ(data->getLevelStar(3), c.star3);
        EXPECT_EQ(data->getLevelMaxScore(4), c.score4);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(data->boosterCount[i], c.stock[i]) << i;
        }
        // Without the delete the next row would inherit this value; the restart drops the object
        // that still holds it.
        qz::UserDefault::getInstance()->deleteValueForKey(c.key);
        restart();
    }
}

TEST_F(GameDataTest, TopLevelIsHeldToTheCatalogue) {
    // Up to one past the last level (every level won) is as stored; beyond it, one past.
    const std::pair<int, int> cases[] = {
        {7, 7}, {30, 30}, {31, 31}, {32, 31}, {std::numeric_limits<int>::max(), 31}};
    for (auto [stored, fitted] : cases) {
        qz::UserDefault::getInstance()->setIntegerForKey("toplevel", stored);
        restart();
        // GameData takes the catalogue's size as an argument here. With 30 levels, 31 means that
        // the last one is won and stays, while 32 comes down to 31.
        GameData::getInstance()->fitTopLevel(30);
        EXPECT_EQ(GameData::getInstance()->topLevel, fitted) << stored;
    }
}

TEST_F(GameDataTest, GoldAndStocksStopAtTheirLimitsInsteadOfWrapping) {
    qz::UserDefault::getInstance()->setIntegerForKey("gold", std::numeric_limits<int>::max());
    restart();
    GameData* data = GameData::getInstance();
    // Adding 6 to the stored maximum int would overflow, so the sum has to stop at kMaxGold.
    data->addGold(6);
    EXPECT_EQ(data->gold, GameData::kMaxGold);
    restart();
    data = GameData::getInstance();
    EXPECT_EQ(data->gold, GameData::kMaxGold);

    EXPECT_FALSE(data->spendGold(GameData::kMaxGold + 1));
    // A negative price is refused, as it would otherwise add gold. A refusal leaves the balance as
    // it was, and spending exactly what is there is allowed.
    EXPECT_FALSE(data->spendGold(-5));
    EXPECT_EQ(data->gold, GameData::kMaxGold);
    EXPECT_TRUE(data->spendGold(GameData::kMaxGold));
    EXPECT_EQ(data->gold, 0);

    // Three more fill the stock exactly and are accepted; one beyond that is refused. Index 5 is
    // refused too, as the five boosters are numbered 0 to 4.
    data->boosterCount[1] = GameData::kMaxBoosters - 3;
    EXPECT_TRUE(data->addBoosters(1, 3));
    EXPECT_FALSE(data->hasRoomFor(1, 1));
    EXPECT_FALSE(data->addBoosters(1, 1));
    EXPECT_FALSE(data->addBoosters(5, 1));
    // Nothing was saved explicitly, so the values read below show that addBoosters() and
    // spendGold() store their own changes.
    restart();
    EXPECT_EQ(GameData::getInstance()->boosterCount[1], GameData::kMaxBoosters);
    EXPECT_EQ(GameData::getInstance()->gold, 0);
}
