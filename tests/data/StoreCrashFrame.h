#pragma once

#include <string>

// One frame of the store's crash test: every value it writes follows from the frame's number, so
// a store left by a kill can be checked to hold one whole frame. Frame n opens level n + 1 and
// records a result on one of kLevels levels in turn, which keeps the store small.
namespace StoreCrashFrame {

constexpr const char* kCounterKey = "crash_test_frame";
constexpr int kLevels = 100;

inline int goldAfter(int frame) {
    return 10 * frame;
}
inline int levelOf(int frame) {
    return 1 + (frame - 1) % kLevels;
}
inline int scoreOf(int frame) {
    return 100 * frame + 7;
}
inline int starsOf(int frame) {
    return 1 + frame % 3;
}
// The last frame up to frame that recorded a result on level, or 0 when none has.
inline int lastFrameOn(int level, int frame) {
    return frame < level ? 0 : frame - (frame - level) % kLevels;
}
// As saveBooster writes them; frame 0 is a fresh install.
inline std::string boostersAfter(int frame) {
    if (frame == 0) {
        return "3,3,3,3,3";
    }
    std::string text;
    for (int kind = 0; kind < 5; ++kind) {
        text += std::to_string((frame + kind) % 10) + ",";
    }
    return text;
}

}  // namespace StoreCrashFrame
