/*
 * Holds the player's progress in memory beside the key store it is loaded from. Callers share one
 * object through getInstance; the level, star, score, rating and ad methods work on the store by
 * key.
 */
#pragma once

#include <string>
#include <vector>

#include "core/GameTypes.h"

namespace qz {
class UserDefault;
}

// Opens every level up to 1600 on the map, for testing level content.
extern bool g_bDebugMode;

// Everything the game remembers about the player between runs.
class GameData {
  public:
    static GameData* getInstance();
    // Public, so its owner can delete it; the destructor then sets it back to null.
    static GameData* _instance;

    GameData();
    ~GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    static std::vector<std::string> componentsSeparatedByString(const std::string& text,
                                                                const std::string& separator);

    void saveBooster();
    void incTopLevel();
    int getLevelStar(int level);
    void setLevelStar(int level, int stars);
    int getLevelMaxScore(int level);
    void setLevelMaxScore(int level, int score);
    void onLevelPass(int level, int score, int stars);
    int setAndGetLevelMaxScore(int level, int score);

    int getLastRateAbsDays();
    void setRateAbsDays();
    bool isRateClickOk();
    void clickRateOk();

    int getTodayAvailableAds(int slot);
    void setTodayAdsClick(int slot);

    // Changing a count here stores nothing until saveBooster runs.
    int boosterCount[kBoosterKinds] = {};
    // Fetched in the constructor and not deleted by the destructor.
    qz::UserDefault* userDefault;
    int topLevel = 1;
    int gold = 0;
};
