/*
 * Parses JSON in two stages. TextCheck first walks the raw text once and refuses what exceeds the
 * limits, keeping a stack of open brackets so it can say where a bad number sits. Only text that
 * passes reaches rapidjson, whose own errors parseProblem() words in the same style. Either stage
 * reports through the problem string, and an empty one means success.
 */
#include "engine/base/JsonText.h"

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <vector>

#include <rapidjson/error/en.h>

#include "engine/base/TextPlace.h"

namespace qz {

namespace {

// rapidjson 1.1.0 adds the exponent to the count of fraction digits in an int; with this many
// digits at most, no file within a size cap can overflow it.
constexpr size_t MAX_EXPONENT_DIGITS = 4;
// Iterative parsing keeps its state on the heap rather than recursing once per nesting level.
constexpr unsigned PARSE_FLAGS =
    rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isNumberChar(char c) {
    return isDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// One bracket open on the way to the value being scanned.
struct Container {
    bool isObject = false;
    // True from the opening brace or a comma until the next string, which is how a key is told
    // from a string value.
    bool expectKey = false;
    bool hasKey = false;
    // Counts the commas passed at this level; path() uses it for arrays only.
    size_t index = 0;
    // Offsets into the text between the key's quotes, so that no key is copied unless a message
    // needs it.
    size_t keyBegin = 0;
    size_t keyEnd = 0;
};

// A pass over the raw text that follows brackets, keys and indexes just far enough to name the
// place of a number it refuses; whether the text is JSON at all is left to the parser.
class TextCheck {
  public:
    TextCheck(const std::string& text, const JsonTextLimits& limits)
        : _text(text), _limits(limits) {}

    // The first problem, or empty.
    std::string run();

  private:
    size_t stringEnd(size_t open) const;
    std::string checkNumber(size_t begin, size_t end) const;
    std::string path() const;

    // Both are references, so the text and limits must outlive the check.
    const std::string& _text;
    const JsonTextLimits& _limits;
    std::vector<Container> _open;
};

std::string TextCheck::run() {
    // Checked first, so the scans below are bounded by the size cap.
    if (_text.size() > _limits.maxBytes) {
        return "the file is larger than " + textSize(_limits.maxBytes) +
               ", far more than a real one holds";
    }
    const size_t zero = _text.find('\0');
    if (zero != std::string::npos) {
        return "not JSON: a zero byte at " + textPlace(_text, zero) +
               "; the file is binary, not text";
    }
    for (size_t i = 0; i < _text.size(); ++i) {
        const char c = _text[i];
        if (c == '"') {
            // Strings are skipped whole, so brackets, commas and digits inside them are not taken
            // for structure. An unclosed string runs to the end of the text and is left to the
            // parser.
            const size_t end = stringEnd(i);
            if (!_open.empty() && _open.back().expectKey) {
                Container& object = _open.back();
                object.expectKey = false;
                object.hasKey = true;
                object.keyBegin = i + 1;
                object.keyEnd = end;
            }
            i = end;
        } else if (c == '{' || c == '[') {
            // Tested before the push: with a limit of 256, the 257th open bracket is refused.
            if (_open.size() >= static_cast<size_t>(_limits.maxDepth)) {
                return "brackets nest deeper than " + std::to_string(_limits.maxDepth) +
                       " levels at " + textPlace(_text, i);
            }
            Container opened;
            opened.isObject = c == '{';
            opened.expectKey = opened.isObject;
            _open.push_back(opened);
        } else if ((c == '}' || c == ']') && !_open.empty()) {
            // A closing bracket of the wrong kind pops as well, since the parser reports
            // mismatches.
            _open.pop_back();
        } else if (c == ',' && !_open.empty()) {
            ++_open.back().index;
            _open.back().expectKey = _open.back().isObject;
        } else if (c == '-' || isDigit(c)) {
            size_t end = i + 1;
            while (end < _text.size() && isNumberChar(_text[end])) {
                ++end;
            }
            std::string problem = checkNumber(i, end);
            if (!problem.empty()) {
                return problem;
            }
            // Stops on the number's last character because the loop's own increment moves past it.
            i = end - 1;
        }
    }
    return "";
}

size_t TextCheck::stringEnd(size_t open) const {
    size_t i = open + 1;
    while (i < _text.size() && _text[i] != '"') {
        // A backslash takes the next character with it, so an escaped quote does not end the
        // string. With a backslash as the very last character this steps one past the end, which
        // the min() below brings back.
        i += _text[i] == '\\' ? 2 : 1;
    }
    return std::min(i, _text.size());
}

std::string TextCheck::checkNumber(size_t begin, size_t end) const {
    // Most numbers are short whole ones, within every range.
    const size_t digitsFrom = begin + (_text[begin] == '-' ? 1 : 0);
    // Nine digits reach at most 999999999, below the 32-bit limit of 2147483647, while ten could
    // exceed it. A lone minus sign also passes here and is left to the parser.
    if (end - digitsFrom <= 9 &&
        std::all_of(_text.begin() + digitsFrom, _text.begin() + end, isDigit)) {
        return "";
    }
    const std::string number = _text.substr(begin, end - begin);
    const size_t e = number.find_first_of("eE");
    if (e != std::string::npos) {
        size_t digits = e + 1;
        if (digits < number.size() && (number[digits] == '+' || number[digits] == '-')) {
            ++digits;
        }
        size_t count = 0;
        while (digits + count < number.size() && isDigit(number[digits + count])) {
            ++count;
        }
        // In 1e-12345 the sign is skipped and five digits are counted, so it is refused; 1e-1234
        // goes on to the range check. Leading zeros count too.
        if (count > MAX_EXPONENT_DIGITS) {
            return "the number " + textExcerpt(_text, begin, end) + path() +
                   " has an exponent of more than " + std::to_string(MAX_EXPONENT_DIGITS) +
                   " digits at " + textPlace(_text, begin);
        }
    }
    const double value = std::strtod(number.c_str(), nullptr);
    // strtod returns infinity for a number too large for a double, which fails this test. Writing
    // it as a negated range would turn away NaN as well.
    if (!(value >= _limits.smallest && value <= _limits.largest)) {
        return "the number " + textExcerpt(_text, begin, end) + path() + " is outside " +
               _limits.range + " at " + textPlace(_text, begin);
    }
    return "";
}

// Names the way from the outermost bracket to the current value. For the last number in
// {"a":[1,2,99999999999]} the object gives its key a and the array index 2, so the result reads
// like in ["a"][2]. It is empty at the top level.
std::string TextCheck::path() const {
    std::string out;
    for (const Container& open : _open) {
        if (!open.isObject) {
            out += "[" + std::to_string(open.index) + "]";
        } else if (open.hasKey) {
            out += "[\"" + textExcerpt(_text, open.keyBegin, open.keyEnd) + "\"]";
        }
    }
    return out.empty() ? out : " in " + out;
}

std::string parseProblem(const rapidjson::Document& parsed, const std::string& text) {
    const std::string at = " at " + textPlace(text, parsed.GetErrorOffset());
    if (parsed.GetParseError() == rapidjson::kParseErrorStringInvalidEncoding) {
        return "not UTF-8: a string holds bytes that are not UTF-8 text" + at;
    }
    std::string what = rapidjson::GetParseError_En(parsed.GetParseError());
    // The full stop goes because the place is appended to the same sentence.
    if (!what.empty() && what.back() == '.') {
        what.pop_back();
    }
    return "not JSON: " + what + at;
}

}  // namespace

JsonTextLimits JsonTextLimits::wholeNumbers(size_t maxBytes, int maxDepth) {
    JsonTextLimits limits;
    limits.maxBytes = maxBytes;
    limits.maxDepth = maxDepth;
    // A double holds every 32-bit whole number exactly, so comparing at these bounds loses
    // nothing.
    limits.smallest = -2147483648.0;
    limits.largest = 2147483647.0;
    limits.range = "the 32-bit whole numbers (-2147483648 to 2147483647)";
    return limits;
}

// The nesting limit stays at the struct's default.
JsonTextLimits JsonTextLimits::floats(size_t maxBytes) {
    JsonTextLimits limits;
    limits.maxBytes = maxBytes;
    limits.smallest = -FLT_MAX;
    limits.largest = FLT_MAX;
    limits.range = "the range of a float (about -3.4e38 to 3.4e38)";
    return limits;
}

bool parseJsonText(const std::string& text, const JsonTextLimits& limits,
                   rapidjson::Document& document, std::string& problem) {
    // Parsing goes into a local document, so the caller's is not touched until the outcome is
    // known.
    rapidjson::Document parsed;
    problem = TextCheck(text, limits).run();
    if (problem.empty()) {
        // rapidjson takes its flags as template arguments, so the choice needs two separate calls.
        if (limits.numbersAsText) {
            parsed.Parse<PARSE_FLAGS | rapidjson::kParseNumbersAsStringsFlag>(text.c_str(),
                                                                              text.size());
        } else {
            parsed.Parse<PARSE_FLAGS>(text.c_str(), text.size());
        }
        if (parsed.HasParseError()) {
            problem = parseProblem(parsed, text);
        }
    }
    if (!problem.empty()) {
        rapidjson::Document empty;
        // Swapping in a fresh document leaves the caller with null instead of earlier or
        // half-parsed content.
        document.Swap(empty);
        return false;
    }
    // The swap hands over the allocator along with the values, so they stay valid after the local
    // document is destroyed.
    document.Swap(parsed);
    return true;
}

}  // namespace qz
