/*
 * Checks the JSON form of one level object and reports each problem under the path of the value,
 * such as cells[3][5]. lintLevelShape runs the checks key by key; they share requireArray for
 * array sizes and checkInt for numbers, and the results of both tell the caller whether it may go
 * on to read the value. A problem stops only the check of the value it concerns, so one run can
 * list problems in several keys. Errors mark values of the wrong form, warnings those the game
 * passes over or reads in another way.
 */
#include "harness/LintShape.h"

#include <cstring>
#include <string>

#include "harness/LintJson.h"
#include "harness/LintReport.h"
#include "level/Level.h"

namespace {
// Compared by exact spelling in checkUnknownKeys; a key that lintLevelShape checks but this list
// lacks would also draw the warning for unknown keys.
const char* const kKnownKeys[] = {"Height",    "Width",   "cells",  "candies", "moveortime",
                                  "movecount", "targets", "scores", "color",   "generateMoving"};

std::string entryCount(rapidjson::SizeType n) {
    return std::to_string(n) + (n == 1 ? " entry" : " entries");
}

std::string quoted(const char* key) {
    return std::string("\"") + key + "\"";
}

// False, with a message, when `value` is not a 32-bit whole number.
bool checkInt(const rapidjson::Value& value, const std::string& key, LintReport& report) {
    // IsInt goes by how RapidJSON stored the number: 3 passes, while 3.0 is held as a double and
    // fails.
    if (value.IsInt()) {
        return true;
    }
    report.error(key, "must be a whole number, found " + jsonTypeName(value));
    return false;
}

// A missing key, a wrong type and a value out of range each end in one message, since the range is
// tested only on a value known to be an int. With `high` at 9, both 0 and 10 are errors, while 1
// and 9 pass.
void checkRange(const rapidjson::Value& level, const char* key, int high, const char* what,
                LintReport& report) {
    auto member = level.FindMember(key);
    if (member == level.MemberEnd()) {
        report.error(key, std::string("is missing; give the number of ") + what + ", 1-" +
                              std::to_string(high));
        return;
    }
    if (!checkInt(member->value, key, report)) {
        return;
    }
    int value = member->value.GetInt();
    if (value < 1 || value > high) {
        report.error(key, std::to_string(value) + " is outside 1-" + std::to_string(high) +
                              "; give the number of " + what);
    }
}

// Absence is fine here; only a value that is present has to be a whole number.
void checkOptionalInt(const rapidjson::Value& level, const char* key, LintReport& report) {
    auto member = level.FindMember(key);
    if (member != level.MemberEnd()) {
        checkInt(member->value, key, report);
    }
}

// The array at `key`, or null with a message when it is missing or too short.
const rapidjson::Value* requireArray(const rapidjson::Value& parent, const char* key,
                                     const std::string& where, rapidjson::SizeType size,
                                     const char* entries, LintReport& report) {
    auto member = parent.FindMember(key);
    // Built up front because all three error messages use it; a size of 3 might give "an array of
    // 3 whole numbers".
    std::string expected = "an array of " + std::to_string(size) + " " + entries;
    if (member == parent.MemberEnd()) {
        report.error(where, "is missing; the game needs " + expected);
        return nullptr;
    }
    const rapidjson::Value& value = member->value;
    if (!value.IsArray()) {
        report.error(where, "must be " + expected + ", found " + jsonTypeName(value));
        return nullptr;
    }
    // Too few entries is an error because callers index up to `size` without looking at the length
    // again; the null result keeps them from reading past the end.
    if (value.Size() < size) {
        report.error(where, "has " + entryCount(value.Size()) + "; the game needs " + expected);
        return nullptr;
    }
    // Extra entries do not stop the check: the array is still returned, and callers read its first
    // `size` entries.
    if (value.Size() > size) {
        report.warning(where, "has " + entryCount(value.Size()) + "; only the first " +
                                  std::to_string(size) + " are read");
    }
    return &value;
}

// Walks the full kMaxRows by kMaxCols grid whatever Height and Width say, so cells outside the
// part in use need valid codes too.
void checkGrid(const rapidjson::Value& level, const char* key, LintReport& report) {
    const rapidjson::Value* rows =
        requireArray(level, key, key, Level::kMaxRows, "rows of 9 whole numbers", report);
    if (!rows) {
        return;
    }
    for (int row = 0; row < Level::kMaxRows; ++row) {
        const rapidjson::Value& line = (*rows)[static_cast<rapidjson::SizeType>(row)];
        std::string rowKey = std::string(key) + "[" + std::to_string(row) + "]";
        if (!line.IsArray()) {
            report.error(rowKey,
                         "must be an array of 9 whole numbers, found " + jsonTypeName(line));
            // Goes on with the next row, so each malformed row gets its own message.
            continue;
        }
        // Only short rows are refused; entries past the last column are not looked at.
        if (line.Size() < static_cast<rapidjson::SizeType>(Level::kMaxCols)) {
            report.error(rowKey,
                         "has " + entryCount(line.Size()) + "; every row needs 9, one per column");
            continue;
        }
        for (int col = 0; col < Level::kMaxCols; ++col) {
            const rapidjson::Value& code = line[static_cast<rapidjson::SizeType>(col)];
            std::string at = rowKey + "[" + std::to_string(col) + "]";
            // The type check has to come first: GetInt asserts on a value that is not an int, and
            // && skips it in that case.
            if (checkInt(code, at, report) && code.GetInt() < 0) {
                report.error(at,
                             std::to_string(code.GetInt()) + " is negative; codes are 0 or above");
            }
        }
    }
}

void checkTargets(const rapidjson::Value& level, LintReport& report) {
    const rapidjson::Value* entries = requireArray(level, "targets", "targets", Level::kMaxTargets,
                                                   "objects with \"target\" and \"count\"", report);
    if (!entries) {
        return;
    }
    for (int i = 0; i < Level::kMaxTargets; ++i) {
        const rapidjson::Value& entry = (*entries)[static_cast<rapidjson::SizeType>(i)];
        std::string at = "targets[" + std::to_string(i) + "]";
        if (!entry.IsObject()) {
            report.error(at, "must be an object with \"target\" and \"count\", found " +
                                 jsonTypeName(entry));
            continue;
        }
        // Either key may be absent without a message. One that is present must be a whole number
        // of at least 0, and a problem is reported under a path such as targets[1].count.
        for (const char* key : {"target", "count"}) {
            auto member = entry.FindMember(key);
            if (member != entry.MemberEnd() && checkInt(member->value, at + "." + key, report) &&
                member->value.GetInt() < 0) {
                report.error(at + "." + key, std::to_string(member->value.GetInt()) +
                                                 " is negative; use 0 or above");
            }
        }
    }
}

void checkScores(const rapidjson::Value& level, LintReport& report) {
    const rapidjson::Value* scores =
        requireArray(level, "scores", "scores", Level::kStarCount, "whole numbers", report);
    // requireArray has already reported the problem when `scores` is null, so the loop simply does
    // not run. Only the types are checked here, not whether the thresholds rise.
    for (int i = 0; scores && i < Level::kStarCount; ++i) {
        checkInt((*scores)[static_cast<rapidjson::SizeType>(i)],
                 "scores[" + std::to_string(i) + "]", report);
    }
}

void checkUnknownKeys(const rapidjson::Value& level, LintReport& report) {
    for (auto member = level.MemberBegin(); member != level.MemberEnd(); ++member) {
        const char* name = member->name.GetString();
        bool known = false;
        for (const char* key : kKnownKeys) {
            known = known || std::strcmp(name, key) == 0;
        }
        if (!known) {
            report.warning(quoted(name),
                           "the game does not read this key; check its spelling "
                           "(keys are case-sensitive)");
        }
    }
}
}  // namespace

void lintLevelShape(const rapidjson::Value& level, LintReport& report) {
    // The member lookups below need an object; RapidJSON asserts on another type, so nothing
    // further can be checked.
    if (!level.IsObject()) {
        report.error("level", "must be a JSON object, found " + jsonTypeName(level));
        return;
    }
    checkRange(level, "Height", Level::kMaxRows, "rows in use", report);
    checkRange(level, "Width", Level::kMaxCols, "columns in use", report);
    checkGrid(level, "cells", report);
    checkGrid(level, "candies", report);
    checkOptionalInt(level, "moveortime", report);
    checkOptionalInt(level, "movecount", report);
    checkTargets(level, report);
    checkScores(level, report);
    checkOptionalInt(level, "color", report);
    auto moving = level.FindMember("generateMoving");
    // A value such as 1 or "true" draws a warning rather than an error, because it still reads as
    // false. An absent key passes without a message.
    if (moving != level.MemberEnd() && !moving->value.IsBool()) {
        report.warning("generateMoving", "is " + jsonTypeName(moving->value) +
                                             ", which reads as false; write true or false");
    }
    checkUnknownKeys(level, report);
}
