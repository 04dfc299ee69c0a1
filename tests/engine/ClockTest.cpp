/*
 * Checks local midnight across daylight saving changes, and the switch between a pinned and the
 * real clock. Both the time zone and the pinned time are process-wide, so the fixture saves the
 * zone before each test and restores both afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/platform/Clock.h"

namespace {

class ClockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) {
            // Copied, because a later setenv may invalidate the pointer from getenv. An empty
            // optional means TZ was not set at all, which TearDown restores with unsetenv.
            _savedTz = tz;
        }
    }
    void TearDown() override {
        if (_savedTz) {
            setenv("TZ", _savedTz->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        qz::Clock::useSystemTime();
    }
    static void useZone(const char* zone) {
        setenv("TZ", zone, 1);
        // Makes the C library reread TZ, since some conversions may otherwise keep using the
        // previous zone.
        tzset();
    }

  private:
    std::optional<std::string> _savedTz;
};

TEST_F(ClockTest, LocalMidnightIsTheStartOfTheLocalDay) {
    struct Case {
        const char* zone;
        int64_t t;
        int64_t midnight;
        const char* what;
    };
    // Subtracting the wall-clock time is not enough: noon on the 23-hour day is only 11 hours, or
    // 39600 s, after midnight.
    const Case cases[] = {
        {"Europe/Berlin", 1705359599, 1705273200, "2024-01-15 23:59:59 CET stays on the 15th"},
        {"Europe/Berlin", 1705359600, 1705359600, "2024-01-16 00:00:00 CET is its own midnight"},
        {"Europe/Berlin", 1711879200, 1711839600,
         "2024-03-31 12:00 CEST, 23-hour day, CET midnight"},
        {"Europe/Berlin", 1711922399, 1711839600, "2024-03-31 23:59:59 CEST, same 23-hour day"},
        {"Europe/Berlin", 1730069999, 1729980000, "2024-10-27 23:59:59 CET, 25-hour day"},
        {"America/New_York", 1710086400, 1710046800, "2024-03-10 12:00 EDT, EST midnight"},
        {"America/New_York", 1730692800, 1730606400, "2024-11-03 23:00 EST, EDT midnight"},
    };
    for (const Case& c : cases) {
        useZone(c.zone);
        EXPECT_EQ(qz::Clock::localMidnight(c.t), c.midnight) << c.zone << ": " << c.what;
    }
}

TEST_F(ClockTest, NowIsPinnedForTestingAndSystemTimeOtherwise) {
    qz::Clock::setNowForTesting(1700000000);
    EXPECT_EQ(qz::Clock::now(), 1700000000);

    qz::Clock::useSystemTime();
    const int64_t before = std::time(nullptr);
    const int64_t now = qz::Clock::now();
    EXPECT_GE(now, before);
    // Reading the time on both sides tolerates a second ticking over in between.
    EXPECT_LE(now, static_cast<int64_t>(std::time(nullptr)));
}

}  // namespace
