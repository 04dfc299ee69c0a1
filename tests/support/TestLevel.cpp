/*
 * Turns a test's short level description into the JSON text of a level and can load it with the
 * game's own code. json() fills in what the test left out, and build() parses that text and hands
 * it to Level::init() instead of setting up a level field by field.
 */
#include "support/TestLevel.h"

#include <rapidjson/document.h>

namespace {
// Writes the full kMaxRows by kMaxCols grid whatever the test gave: {{1,2}} becomes a first row of
// 1,2,0,... with rows of zeros below.
std::string gridJson(const std::vector<std::vector<int>>& rows) {
    std::string text = "[";
    for (int r = 0; r < Level::kMaxRows; ++r) {
        text += r ? ",[" : "[";
        for (int c = 0; c < Level::kMaxCols; ++c) {
            bool given = r < static_cast<int>(rows.size()) && c < static_cast<int>(rows[r].size());
            text += (c ? "," : "") + std::to_string(given ? rows[r][c] : 0);
        }
        text += "]";
    }
    return text + "]";
}
}  // namespace

std::string TestLevel::json() const {
    std::string goals;
    // Exactly four goals are written: missing ones as target 0 with count 0, while a fifth or
    // later one is left out.
    for (size_t i = 0; i < 4; ++i) {
        std::pair<int, int> goal = i < targets.size() ? targets[i] : std::make_pair(0, 0);
        goals += (i ? "," : "") + std::string("{\"target\":") + std::to_string(goal.first) +
                 ",\"count\":" + std::to_string(goal.second) + "}";
    }
    return "{\"Height\":" + std::to_string(height) + ",\"Width\":" + std::to_string(width) +
           ",\"cells\":" + gridJson(cells) + ",\"candies\":" + gridJson(candies) +
           ",\"moveortime\":" + (timeLimited ? "1" : "0") +
           ",\"movecount\":" + std::to_string(moves) + ",\"targets\":[" + goals + "],\"scores\":[" +
           std::to_string(scores[0]) + "," + std::to_string(scores[1]) + "," +
           std::to_string(scores[2]) + "],\"color\":" + std::to_string(colorBits) +
           ",\"generateMoving\":" + generateMoving + "}";
}

std::unique_ptr<Level> TestLevel::build(std::string* problem) const {
    rapidjson::Document document;
    document.Parse(json().c_str());
    auto level = std::make_unique<Level>();
    // The parse error is tested first, so init() never sees a broken document; problem is then
    // left as it was.
    if (document.HasParseError() || !level->init(1, document, problem)) {
        return nullptr;
    }
    return level;
}

std::string levelFile(const std::vector<std::string>& levelObjects) {
    std::string text = "{\"levels\":[";
    for (size_t i = 0; i < levelObjects.size(); ++i) {
        text += (i ? "," : "") + levelObjects[i];
    }
    return text + "]}";
}
