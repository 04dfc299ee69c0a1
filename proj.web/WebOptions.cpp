/*
 * Turns argv into the fields of WebOptions in one pass: parse compares each argument with the
 * known options and hands those that carry a value to takeNumber, which also moves the loop past
 * that value. The first unusable number ends the pass with a message in `problem`; fields set
 * before it keep their new values.
 */
#include "WebOptions.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kMaxLevel = 9999;
constexpr int kMaxSeed = 2147483647;

// argv[index] names an option with a value; takes it into `out`, from low to high.
bool takeNumber(int argc, char** argv, int& index, int low, int high, int& out,
                std::string& problem) {
    const std::string name = argv[index] + 2;
    // An option that ends the line reads as empty text, which is refused below like a bad number.
    const char* text = index + 1 < argc ? argv[index + 1] : "";
    const char* end = text + std::strlen(text);
    int value = 0;
    const auto read = std::from_chars(text, end, value);
    // from_chars stops at the first character outside the number: "12x" reads as 12 but leaves
    // read.ptr short of end. A number too big for int comes back as an error.
    if (*text == '\0' || read.ec != std::errc() || read.ptr != end || value < low || value > high) {
        problem = "The address asks for " + name + "=" + text + ": give a whole number from " +
                  std::to_string(low) + " to " + std::to_string(high) + ", as in ?" + name + "=" +
                  std::to_string(low == 0 ? 7 : 3) + ".";
        return false;
    }
    out = value;
    // Steps onto the value, so that the caller's ++i goes past it.
    ++index;
    return true;
}

}  // namespace

bool WebOptions::parse(int argc, char** argv, std::string& problem) {
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        if (std::strcmp(option, "--level") == 0) {
            if (!takeNumber(argc, argv, i, 1, kMaxLevel, level, problem)) {
                return false;
            }
        } else if (std::strcmp(option, "--seed") == 0) {
            if (!takeNumber(argc, argv, i, 0, kMaxSeed, seed, problem)) {
                return false;
            }
        } else if (std::strcmp(option, "--no-ads") == 0) {
            adsAvailable = false;
        } else if (std::strcmp(option, "--mute") == 0) {
            mute = true;
        } else if (std::strcmp(option, "--report-play") == 0) {
            reportPlay = true;
        } else {
            std::fprintf(stderr,
                         "quenzel: the address's \"%s\" is not one of the game's (level, seed, "
                         "no-ads, mute, report-play); left alone\n",
                         option[0] == '-' && option[1] == '-' ? option + 2 : option);
        }
    }
    return true;
}
