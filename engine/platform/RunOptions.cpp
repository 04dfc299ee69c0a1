/*
 * Reads the command-line options for window, sound, screenshot and scripted touches into the
 * fields of a RunOptions. The caller hands parse() one position at a time, and results add up over
 * the calls. A value is taken only if its whole text fits the expected form, which the small
 * readers above parse() check by passing along where each number stopped. A refused option is
 * explained on stderr.
 */
#include "engine/platform/RunOptions.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qz {

namespace {

// The whole of `text` as a finite number; `end` receives where the number stopped.
bool readNumber(const char* text, float& value, const char** end) {
    char* stop = nullptr;
    // strtof reports overflow only through errno and does not reset it on success, so an older
    // error would look like a bad number.
    errno = 0;
    value = std::strtof(text, &stop);
    *end = stop;
    // If the parse stopped where it began, there was no number at all; isfinite() turns down "inf"
    // and "nan", which strtof accepts.
    return stop != text && errno == 0 && std::isfinite(value);
}

bool parseSeconds(const char* text, float& seconds) {
    const char* end = nullptr;
    // The text has to end with the number, so "5s" is refused.
    return readNumber(text, seconds, &end) && *end == '\0' && seconds >= 0.f &&
           seconds <= RunOptions::MAX_GAME_SECONDS;
}

// "X,Y" followed by `stop`.
bool readPoint(const char* text, Vec2& point, char stop, const char** end) {
    return readNumber(text, point.x, end) && **end == ',' && readNumber(*end + 1, point.y, end) &&
           **end == stop;
}

// "X,Y@SECONDS" or "X,Y>X2,Y2@SECONDS"
bool parseTap(const char* text, RunOptions::Tap& tap) {
    const char* end = nullptr;
    if (readPoint(text, tap.designPoint, '>', &end)) {
        tap.isDrag = true;
        if (!readPoint(end + 1, tap.dragTo, '@', &end)) {
            return false;
        }
    } else if (!readPoint(text, tap.designPoint, '@', &end)) {
        return false;
    }
    return parseSeconds(end + 1, tap.atSeconds);
}

// "WIDTHxHEIGHT", each side a whole number of pixels within the limits.
bool parseWindowSize(const char* text, int& width, int& height) {
    char* end = nullptr;
    const long w = std::strtol(text, &end, 10);
    if (end == text || (*end != 'x' && *end != 'X')) {
        return false;
    }
    const char* second = end + 1;
    const long h = std::strtol(second, &end, 10);
    // strtol skips leading spaces and takes a sign, so "+480x800" has to be caught here. The cast
    // matters because isdigit() is undefined for negative char values.
    if (end == second || *end != '\0' || !std::isdigit(static_cast<unsigned char>(*text)) ||
        !std::isdigit(static_cast<unsigned char>(*second))) {
        return false;
    }
    const auto inRange = [](long side) {
        return side >= RunOptions::MIN_WINDOW_SIDE && side <= RunOptions::MAX_WINDOW_SIDE;
    };
    // Compared as long, before the casts below could cut a huge number down to a plausible one.
    if (!inRange(w) || !inRange(h)) {
        return false;
    }
    // Written only once both sides have passed, so a refused size leaves the earlier one in place.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

// The limits and defaults are spelled out by hand here, while parse() checks against constants, so
// a change to one needs the other.
const char* RunOptions::usage() {
    return "  --windowed WxH      a window of W x H pixels (default 480x800); resizing keeps\n"
           "                      the game's 3:5 shape\n"
           "  --fullscreen        the whole screen, the game as large as fits, bars beside it\n"
           "  --mute              no sound this run (the game's sound switches stay as set)\n"
           "  --screenshot FILE   write the window to FILE (PNG) and quit, after --after\n"
           "  --after SECONDS     game time before the screenshot, 0 to 3600 (default 0: the\n"
           "                      first frame)\n"
           "  --touch X,Y@SECONDS tap the design point X,Y at that game time, 0 to 3600\n"
           "                      (repeatable)\n"
           "  --touch X,Y>X2,Y2@SECONDS\n"
           "                      drag from X,Y to X2,Y2 at that game time (repeatable)\n";
}

// Handles the option at argv[index]. When it takes a value, index is moved onto that value, so the
// caller only has to step on by one; NOT_MINE leaves index alone and the caller can try the option
// itself.
RunOptions::Parse RunOptions::parse(int argc, char** argv, int& index) {
    const char* option = argv[index];
    if (std::strcmp(option, "--mute") == 0) {
        mute = true;
        return Parse::TAKEN;
    }
    if (std::strcmp(option, "--fullscreen") == 0) {
        // A positive width is the sign of an earlier --windowed. The same conflict is tested under
        // --windowed, so the pair is refused in either order.
        if (windowWidth > 0) {
            std::fprintf(stderr, "--fullscreen: --windowed was given too; choose one\n");
            return Parse::INVALID;
        }
        fullscreen = true;
        return Parse::TAKEN;
    }
    const bool isWindowed = std::strcmp(option, "--windowed") == 0;
    const bool isScreenshot = std::strcmp(option, "--screenshot") == 0;
    const bool isAfter = std::strcmp(option, "--after") == 0;
    const bool isTouch = std::strcmp(option, "--touch") == 0;
    if (!isWindowed && !isScreenshot && !isAfter && !isTouch) {
        return Parse::NOT_MINE;
    }
    // Tested before index moves, so that argv is not read past its last argument.
    if (index + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value; see --help\n", option);
        return Parse::INVALID;
    }
    const char* value = argv[++index];
    if (isWindowed) {
        if (fullscreen) {
            std::fprintf(stderr, "--windowed: --fullscreen was given too; choose one\n");
            return Parse::INVALID;
        }
        if (!parseWindowSize(value, windowWidth, windowHeight)) {
            std::fprintf(stderr,
                         "--windowed \"%s\": give the window's size in pixels as WIDTHxHEIGHT, "
                         "e.g. 480x800, each side %d to %d\n",
                         value, MIN_WINDOW_SIDE, MAX_WINDOW_SIDE);
            return Parse::INVALID;
        }
        return Parse::TAKEN;
    }
    if (isScreenshot) {
        if (*value == '\0') {
            std::fprintf(stderr,
                         "--screenshot \"\": give the path of the PNG file to write, "
                         "e.g. --screenshot /tmp/quenzel.png\n");
            return Parse::INVALID;
        }
        screenshotPath = value;
        return Parse::TAKEN;
    }
    if (isAfter) {
        if (!parseSeconds(value, screenshotAfterSeconds)) {
            std::fprintf(stderr, "--after \"%s\": give a number of seconds from 0 to %.0f\n", value,
                         MAX_GAME_SECONDS);
            return Parse::INVALID;
        }
        return Parse::TAKEN;
    }
    Tap tap;
    if (!parseTap(value, tap)) {
        std::fprintf(stderr,
                     "--touch \"%s\": give a design point and a game time from 0 to %.0f "
                     "seconds as X,Y@SECONDS, e.g. 360,600@0.5, or a drag as X,Y>X2,Y2@SECONDS\n",
                     value, MAX_GAME_SECONDS);
        return Parse::INVALID;
    }
    // Kept in command-line order, which need not be the order of their times.
    taps.push_back(tap);
    return Parse::TAKEN;
}

}  // namespace qz
