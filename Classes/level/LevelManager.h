#pragma once

#include <set>
#include <string>

#include <rapidjson/document.h>

#include "engine/base/JsonText.h"

class Level;

// The catalogue of every level in the level file, and the one level that is current.
class LevelManager {
  public:
    static constexpr const char* kLevelFile = "levels/levels.json";

    // What a level file may hold; the linter reads it under the same limits.
    static qz::JsonTextLimits fileLimits();

    static LevelManager* getInstance();
    // Tests and tools reload the catalogue after changing the level file or the progress.
    static void destroyInstance();

    ~LevelManager();
    LevelManager(const LevelManager&) = delete;
    LevelManager& operator=(const LevelManager&) = delete;

    void load();
    // Builds the catalogue from level-file text; `origin` names it in error messages.
    void loadFromText(const std::string& text, const std::string& origin);

    // A new level for number index + 1, owned by the caller; null when absent or invalid.
    Level* getLevel(int index) const;
    // The file's "levels" array, or null when the file has none.
    const rapidjson::Value* levelArray() const;
    bool setCurrentLevel(int levelNumber);
    bool gotoNextLevel();

    Level* currentLevel = nullptr;
    rapidjson::Document document;
    int levelCount = 0;

  private:
    LevelManager();
    void clear(const std::string& origin);

    static LevelManager* _instance;
    std::string origin_;
    // Levels already reported as not playable: each is named once, however often it is asked for.
    mutable std::set<int> reported_;
};
