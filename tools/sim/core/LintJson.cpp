/*
 * Reads a whole file into memory and turns it into a JSON document, each check guarding the step
 * after it: the size before the memory is taken, zero bytes and nesting before the parser runs.
 * The first failed step puts a message into `problem` and returns false; on success `problem` is
 * left alone.
 */
#include "LintJson.h"

#include <fstream>

#include <rapidjson/error/en.h>

namespace {
// Real level files are far smaller; the caps keep memory bounded on hostile input.
constexpr std::streamoff kMaxFileBytes = 64LL * 1024 * 1024;
// 64 brackets may be open at once; the 65th is refused.
constexpr int kMaxDepth = 64;

std::string place(const std::string& text, size_t offset) {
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

// The offset where brackets nest deeper than the cap, or npos.
size_t tooDeepAt(const std::string& text) {
    // Brackets inside strings do not nest, so strings have to be followed too. Whether brackets
    // match is left to the parser, which stops at the first stray closing one.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, or an escaped quote would seem to end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) {
                return i;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string::npos;
}
}  // namespace

bool parseLintFile(const std::string& path, rapidjson::Document* document, std::string* problem) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        *problem = "cannot open the file; check the path";
        return false;
    }
    // The stream was opened at its end, so the position is the file's size.
    std::streamoff size = in.tellg();
    if (size < 0 || size > kMaxFileBytes) {
        *problem =
            "the file is larger than 64 MB; a level file is far smaller, so this is "
            "probably not one";
        return false;
    }
    in.seekg(0);
    std::string text(static_cast<size_t>(size), '\0');
    if (!in.read(&text[0], size)) {
        *problem = "cannot read the file";
        return false;
    }
    // Looked for before parsing, because the parser takes a zero byte for the end of the text.
    size_t zero = text.find('\0');
    if (zero != std::string::npos) {
        *problem =
            "not JSON: a zero byte at " + place(text, zero) + "; the file is binary, not text";
        return false;
    }
    size_t deep = tooDeepAt(text);
    if (deep != std::string::npos) {
        *problem = "not a level file: brackets nest deeper than " + std::to_string(kMaxDepth) +
                   " levels at " + place(text, deep);
        return false;
    }
    // The iterative parser keeps its nesting on the heap instead of the call stack.
    document->Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (document->HasParseError()) {
        std::string what = rapidjson::GetParseError_En(document->GetParseError());
        // The parser's messages end in a full stop, which would stand in the middle of the
        // sentence here.
        if (!what.empty() && what.back() == '.') {
            what.pop_back();
        }
        *problem = "not JSON: " + what + " at " + place(text, document->GetErrorOffset());
        return false;
    }
    return true;
}

std::string jsonTypeName(const rapidjson::Value& value) {
    if (value.IsNull()) {
        return "null";
    }
    if (value.IsBool()) {
        return "a boolean";
    }
    if (value.IsObject()) {
        return "an object";
    }
    if (value.IsArray()) {
        return "an array";
    }
    if (value.IsString()) {
        return "a string";
    }
    // The order matters, from narrow to wide: 5 stops here, 3000000000 at the next test, and 1.5
    // or 1e3 falls through to the end.
    if (value.IsInt()) {
        return "a whole number";
    }
    if (value.IsInt64() || value.IsUint64()) {
        return "a number outside the 32-bit range";
    }
    return "a number with a fraction or exponent";
}
