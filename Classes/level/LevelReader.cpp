/*
 * Checks one JSON level object and copies it into a Level. The entry point is readInto, which
 * chains the readers so that the first failure stops the rest, and its text, stored by fail, is
 * what the caller receives. The grid, targets and scores must be present as arrays of full size,
 * while the plain numbers may be absent and then read as 0. Sizes, budget and colours are settled
 * once the shapes have passed. After a failure the Level may be partly filled, so it is not fit
 * for use.
 */
#include "level/LevelReader.h"

#include <algorithm>

#include "core/CandyKinds.h"
#include "level/Level.h"
#include "level/LevelPlayable.h"

namespace {
// An unknown id gives a null goal kind, so the pointer is tested before its flag. Colour goals
// need no such entry.
bool countsAsGoal(int id) {
    const GoalKind* goal = goalKindOf(id);
    return isColourGoal(id) || (goal != nullptr && goal->inLevelFiles);
}
}  // namespace

bool LevelReader::readInto(Level& level, std::string* problem) {
    // Height and Width are not yet range-checked when readGrid runs. That does no harm, because
    // readGrid walks the fixed 10 by 9 grid and uses neither.
    bool ok = object_.IsObject() ? readOptionalInt("Height", &level.height) &&
                                       readOptionalInt("Width", &level.width) && readGrid(level)
                                 : fail("the level is not a JSON object");
    int moveOrTime = 0;
    int colorBits = 0;
    ok = ok && readOptionalInt("moveortime", &moveOrTime) &&
         readOptionalInt("movecount", &level.moveCount) && readTargets(level) &&
         readScores(level) && readOptionalInt("color", &colorBits);
    // A size outside the board would make the board index past its grid.
    if (ok && (level.height < 1 || level.height > Level::kMaxRows)) {
        ok = fail("\"Height\" must be 1-10");
    }
    if (ok && (level.width < 1 || level.width > Level::kMaxCols)) {
        ok = fail("\"Width\" must be 1-9");
    }
    if (!ok) {
        if (problem) {
            *problem = problem_;
        }
        return false;
    }
    // Zero or an absent key means a limit in moves, any other number a limit in seconds. This has
    // to be set before the cap below, which depends on it: a budget of 5000 becomes 999 moves or
    // 3600 seconds.
    level.isMoveLimited = moveOrTime == 0;
    // A budget nobody could spend would keep a timed level and its bonus time going for years.
    level.moveCount =
        std::min(level.moveCount, level.isMoveLimited ? LevelPlayable::kMaxMoveBudget
                                                      : LevelPlayable::kMaxTimeBudget);
    readColors(level, colorBits);
    auto moving = object_.FindMember("generateMoving");
    // Only a JSON true turns this on; a 1 or a string leaves it off without an error.
    level.generateMoving = moving != object_.MemberEnd() && moving->value.IsTrue();
    return true;
}

// Returns false so that a caller can store the reason and fail in one statement.
bool LevelReader::fail(const std::string& what) {
    problem_ = what;
    return false;
}

bool LevelReader::readInt(const rapidjson::Value& value, const std::string& where, int* out) {
    // IsInt holds only for whole numbers that fit in 32 bits, so 2.5 and 3000000000 are both
    // refused. GetInt may be called only after this test, and the output is left untouched on
    // failure.
    if (!value.IsInt()) {
        return fail(where + " must be a whole number");
    }
    *out = value.GetInt();
    return true;
}

bool LevelReader::readOptionalInt(const char* key, int* value) {
    auto member = object_.FindMember(key);
    if (member == object_.MemberEnd()) {
        *value = 0;
        return true;
    }
    return readInt(member->value, std::string("\"") + key + "\"", value);
}

// The pointer returned leads into the parent's JSON and is valid only as long as that is. Null
// means the message is already stored, so callers just return false. Longer arrays pass, and the
// readers ignore the extra entries.
const rapidjson::Value* LevelReader::requireArray(const rapidjson::Value& parent, const char* key,
                                                  const std::string& where,
                                                  rapidjson::SizeType minSize) {
    auto member = parent.FindMember(key);
    if (member == parent.MemberEnd()) {
        fail(where + " is missing");
        return nullptr;
    }
    if (!member->value.IsArray() || member->value.Size() < minSize) {
        fail(where + " must be an array of at least " + std::to_string(minSize) + " entries");
        return nullptr;
    }
    return &member->value;
}

bool LevelReader::readGrid(Level& level) {
    const rapidjson::Value* cells = requireArray(object_, "cells", "\"cells\"", Level::kMaxRows);
    // The second array is looked up only if the first was found. This keeps the first message from
    // being overwritten and lets one null test cover both.
    const rapidjson::Value* candies =
        cells ? requireArray(object_, "candies", "\"candies\"", Level::kMaxRows) : nullptr;
    if (!candies) {
        return false;
    }
    // All ten rows of nine are required even for a smaller board, so indexing below stays within
    // the arrays just measured.
    for (int row = 0; row < Level::kMaxRows; ++row) {
        const rapidjson::Value& cellRow = (*cells)[row];
        const rapidjson::Value& candyRow = (*candies)[row];
        std::string rowName = "[" + std::to_string(row) + "]";
        if (!cellRow.IsArray() || cellRow.Size() < Level::kMaxCols) {
            return fail("\"cells\"" + rowName + " must be an array of at least 9 entries");
        }
        if (!candyRow.IsArray() || candyRow.Size() < Level::kMaxCols) {
            return fail("\"candies\"" + rowName + " must be an array of at least 9 entries");
        }
        for (int col = 0; col < Level::kMaxCols; ++col) {
            std::string at = rowName + "[" + std::to_string(col) + "]";
            int cellCode = 0;
            int candyCode = 0;
            if (!readInt(cellRow[col], "\"cells\"" + at, &cellCode) ||
                !readInt(candyRow[col], "\"candies\"" + at, &candyCode)) {
                return false;
            }
            // If both codes are negative, the message names the cell code.
            if (cellCode < 0 || candyCode < 0) {
                return fail((cellCode < 0 ? "\"cells\"" : "\"candies\"") + at +
                            " must not be negative");
            }
            level.cells[row][col].initWithValue(row, col, cellCode, candyCode);
        }
    }
    return true;
}

bool LevelReader::readTargets(Level& level) {
    const rapidjson::Value* entries =
        requireArray(object_, "targets", "\"targets\"", Level::kMaxTargets);
    if (!entries) {
        return false;
    }
    level.targetCount = 0;
    for (int i = 0; i < Level::kMaxTargets; ++i) {
        const rapidjson::Value& entry = (*entries)[i];
        std::string at = "\"targets\"[" + std::to_string(i) + "]";
        if (!entry.IsObject()) {
            return fail(at + " must be an object with \"target\" and \"count\"");
        }
        // Absent keys stay 0, and a count of 0 drops the entry, so an empty object serves as an
        // unused slot.
        int values[2] = {0, 0};
        const char* keys[2] = {"target", "count"};
        for (int k = 0; k < 2; ++k) {
            auto member = entry.FindMember(keys[k]);
            if (member != entry.MemberEnd() &&
                !readInt(member->value, at + ".\"" + keys[k] + "\"", &values[k])) {
                return false;
            }
        }
        // Entries that are no goal are skipped without an error and the rest close up: counts of
        // 0, 12, 0 and 5 with valid ids give two goals, 12 at index 0 and 5 at index 1. If none is
        // left, LevelPlayable reports it.
        if (values[1] > 0 && countsAsGoal(values[0])) {
            LevelTarget& goal = level.initialTargets[level.targetCount++];
            goal.id = static_cast<CandyAndTargetID>(values[0]);
            goal.count = values[1];
        }
    }
    return true;
}

bool LevelReader::readScores(Level& level) {
    const rapidjson::Value* scores =
        requireArray(object_, "scores", "\"scores\"", Level::kStarCount);
    if (!scores) {
        return false;
    }
    for (int i = 0; i < Level::kStarCount; ++i) {
        if (!readInt((*scores)[i], "\"scores\"[" + std::to_string(i) + "]", &level.starScores[i])) {
            return false;
        }
    }
    return true;
}

void LevelReader::readColors(Level& level, int colorBits) {
    level.colorCount = 0;
    for (int color = 1; color <= Level::kMaxColors; ++color) {
        // Bit k - 1 stands for colour k: 13 is 1101 in binary, which gives colours 1, 3 and 4 and
        // a colorCount of 3. Bits beyond kMaxColors are ignored.
        if (colorBits & (1 << (color - 1))) {
            level.colors[level.colorCount++] = color;
        }
    }
}
