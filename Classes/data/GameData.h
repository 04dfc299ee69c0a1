#pragma once

#include <set>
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
    // The most a balance (as many digits as the coin label has room for) or a stock can hold;
    // more is not added, never wrapped.
    static constexpr int kMaxGold = 999999;
    static constexpr int kMaxBoosters = 999;

    static GameData* getInstance();
    // Public, so its owner can delete it; the destructor then sets it back to null.
    static GameData* _instance;

    GameData();
    ~GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    static std::vector<std::string> componentsSeparatedByString(const std::string& text,
                                                                const std::string& separator);

    // The map knows how many levels there are: one past the last means every level is won.
    void fitTopLevel(int levelCount);
    // Changes the balance, held within 0..kMaxGold, and stores it.
    void addGold(int amount);
    // Takes the price and stores the balance; false, with nothing taken, when it is short.
    bool spendGold(int price);
    // Whether a stock takes that many more without passing kMaxBoosters.
    bool hasRoomFor(int kind, int count) const;
    // Adds to a stock and stores the stocks; false, with nothing added, when it has no room.
    bool addBoosters(int kind, int count);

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

  private:
    // Brings a stored value into its range, saying once per key what was found and what is used.
    // `found` is the stored text the value was read from, when there is one.
    int checked(const std::string& key, long long value, int low, int high,
                const std::string& found = "");

    std::set<std::string> reportedKeys;
};
