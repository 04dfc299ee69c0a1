#pragma once

#include <cstdint>

namespace qz {

// Wall time in whole seconds since the Unix epoch, and local calendar days in the process TZ.
// Tests pin "now" so that day boundaries can be checked without waiting for them.
class Clock {
  public:
    static int64_t now();
    // The local midnight that began the local day containing t.
    static int64_t localMidnight(int64_t t);
    static void setNowForTesting(int64_t t);
    static void useSystemTime();
};

}  // namespace qz
