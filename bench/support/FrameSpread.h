#pragma once

#include <vector>

// How frame times spread, as every frame benchmark reports them: the 95th percentile and the
// mean, in the times' unit; both 0 for no frames.
struct FrameSpread {
    double p95 = 0.0;
    double mean = 0.0;
};

FrameSpread frameSpread(std::vector<double> times);
