/*
 * Words places, excerpts and sizes for error messages.
 */
#include "engine/base/TextPlace.h"

#include <algorithm>

namespace qz {

namespace {

constexpr size_t SHOWN_CHARS = 24;

}  // namespace

std::string textPlace(const std::string& text, size_t offset) {
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1) +
           " (byte offset " + std::to_string(offset) + ")";
}

std::string textExcerpt(const std::string& text, size_t begin, size_t end) {
    // Needs begin <= end, as the unsigned difference would wrap, and begin within the text, or
    // substr() throws.
    std::string part = text.substr(begin, std::min(end - begin, SHOWN_CHARS));
    std::replace_if(
        part.begin(), part.end(), [](char c) { return c < ' ' || c > '~'; }, '?');
    return end - begin > SHOWN_CHARS ? part + "..." : part;
}

std::string textSize(size_t bytes) {
    constexpr size_t MIB = 1u << 20;
    return bytes % MIB == 0 ? std::to_string(bytes / MIB) + " MiB"
                            : std::to_string(bytes) + " bytes";
}

}  // namespace qz
