#pragma once

#include <cstddef>
#include <string>

#include <rapidjson/document.h>

namespace qz {

// What one kind of JSON file of ours may hold. rapidjson 1.1.0 overflows its stack on deep
// nesting and an int on very long exponents, and our readers cast numbers to int or float, so
// these are checked on the text before the parser sees it.
struct JsonTextLimits {
    size_t maxBytes = 0;
    int maxDepth = 256;
    // Every number written in the file must lie within [smallest, largest]...
    double smallest = 0;
    double largest = 0;
    // ...which messages name, e.g. "the 32-bit whole numbers (-2147483648 to 2147483647)".
    const char* range = "";
    // The readers get each number as its text (rapidjson's kParseNumbersAsStringsFlag).
    bool numbersAsText = false;

    // Files whose numbers are read into ints.
    static JsonTextLimits wholeNumbers(size_t maxBytes, int maxDepth);
    // Files whose numbers are read into floats.
    static JsonTextLimits floats(size_t maxBytes);
};

// Checks `text` against `limits` (size, zero bytes, nesting, numbers, UTF-8) and parses it
// iteratively. False when the text is refused: `document` is then null and `problem` is one line,
// "what is wrong at line L, column C (byte offset N)", for the caller to prefix with the file.
bool parseJsonText(const std::string& text, const JsonTextLimits& limits,
                   rapidjson::Document& document, std::string& problem);

}  // namespace qz
