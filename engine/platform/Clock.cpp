#include "engine/platform/Clock.h"

#include <ctime>
#include <optional>

namespace qz {

namespace {
std::optional<int64_t> s_pinnedNow;
}

int64_t Clock::now() {
    return s_pinnedNow ? *s_pinnedNow : static_cast<int64_t>(std::time(nullptr));
}

int64_t Clock::localMidnight(int64_t t) {
    const std::time_t time = static_cast<std::time_t>(t);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) {
        return t;
    }
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    // Midnight may lie on the other side of a DST change than t; let mktime decide.
    local.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&local));
}

void Clock::setNowForTesting(int64_t t) {
    s_pinnedNow = t;
}

void Clock::useSystemTime() {
    s_pinnedNow.reset();
}

}  // namespace qz
