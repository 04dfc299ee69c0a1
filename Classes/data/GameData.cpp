#include "data/GameData.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "platform/Clock.h"
#include "platform/UserDefault.h"

bool g_bDebugMode = false;
GameData* GameData::_instance = nullptr;

namespace {
constexpr const char* kTopLevelKey = "toplevel";
constexpr const char* kGoldKey = "gold";
constexpr const char* kBoosterKey = "BoosterCount";
constexpr const char* kDefaultBoosters = "3,3,3,3,3";
constexpr const char* kRateTimeKey = "time_rate";
constexpr const char* kRateOkKey = "rateok";
constexpr int kDebugTopLevel = 1600;
constexpr int kSecondsPerDay = 86400;
constexpr int kDaysWhenNeverRated = 7;
constexpr int kDailyAdsAllowance = 5;

std::string keyFor(const char* format, int value) {
    char key[48];
    std::snprintf(key, sizeof key, format, value);
    return key;
}

// A day's start is kept as the int it always was while it fits; from 2038 on it no longer does
// and is kept as its decimal digits.
int64_t readDayStart(const qz::UserDefault& store, const std::string& key) {
    if (const int stored = store.getIntegerForKey(key.c_str(), 0); stored != 0) {
        return stored;
    }
    const std::string digits = store.getStringForKey(key.c_str(), "");
    return std::strtoll(digits.c_str(), nullptr, 10);
}

void writeDayStart(qz::UserDefault& store, const std::string& key, int64_t dayStart) {
    if (dayStart >= std::numeric_limits<int>::min() &&
        dayStart <= std::numeric_limits<int>::max()) {
        store.setIntegerForKey(key.c_str(), static_cast<int>(dayStart));
    } else {
        store.setStringForKey(key.c_str(), std::to_string(dayStart));
    }
}
}  // namespace

GameData* GameData::getInstance() {
    if (!_instance) {
        _instance = new GameData();
    }
    return _instance;
}

GameData::GameData() : userDefault(qz::UserDefault::getInstance()) {
    topLevel = std::max(1, userDefault->getIntegerForKey(kTopLevelKey, 1));
    gold = userDefault->getIntegerForKey(kGoldKey, 0);
    std::vector<std::string> pieces = componentsSeparatedByString(
        userDefault->getStringForKey(kBoosterKey, kDefaultBoosters), ",");
    for (size_t i = 0; i < pieces.size() && i < static_cast<size_t>(kBoosterKinds); ++i) {
        boosterCount[i] = std::atoi(pieces[i].c_str());
    }
    if (g_bDebugMode) {
        topLevel = kDebugTopLevel;
    }
}

GameData::~GameData() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

std::vector<std::string> GameData::componentsSeparatedByString(const std::string& text,
                                                               const std::string& separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        if (!text.empty()) {
            pieces.push_back(text);
        }
        return pieces;
    }
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (end > start) {
            pieces.push_back(text.substr(start, end - start));
        }
        start = end + separator.size();
    }
    return pieces;
}

void GameData::saveBooster() {
    std::string text;
    for (int count : boosterCount) {
        text += std::to_string(count) + ",";
    }
    userDefault->setStringForKey(kBoosterKey, text);
}

void GameData::incTopLevel() {
    ++topLevel;
    userDefault->setIntegerForKey(kTopLevelKey, topLevel);
}

int GameData::getLevelStar(int level) {
    return userDefault->getIntegerForKey(keyFor("star%d", level).c_str(), 0);
}

void GameData::setLevelStar(int level, int stars) {
    userDefault->setIntegerForKey(keyFor("star%d", level).c_str(), std::clamp(stars, 0, 3));
}

int GameData::getLevelMaxScore(int level) {
    return userDefault->getIntegerForKey(keyFor("score%d", level).c_str(), 0);
}

void GameData::setLevelMaxScore(int level, int score) {
    userDefault->setIntegerForKey(keyFor("score%d", level).c_str(), score);
}

void GameData::onLevelPass(int level, int score, int stars) {
    if (topLevel == level) {
        incTopLevel();
    }
    if (getLevelMaxScore(level) < score) {
        setLevelMaxScore(level, score);
    }
    if (getLevelStar(level) < stars) {
        setLevelStar(level, stars);
    }
    userDefault->flush();
}

int GameData::setAndGetLevelMaxScore(int level, int score) {
    int best = getLevelMaxScore(level);
    if (best < score) {
        setLevelMaxScore(level, score);
        return score;
    }
    return best;
}

int GameData::getLastRateAbsDays() {
    std::vector<uint8_t> bytes = userDefault->getDataForKey(kRateTimeKey);
    if (bytes.size() != sizeof(int64_t)) {
        return kDaysWhenNeverRated;
    }
    int64_t shownAt = 0;
    std::memcpy(&shownAt, bytes.data(), sizeof shownAt);
    return static_cast<int>((qz::Clock::now() - shownAt) / kSecondsPerDay);
}

void GameData::setRateAbsDays() {
    int64_t now = qz::Clock::now();
    userDefault->setDataForKey(kRateTimeKey, &now, sizeof now);
}

bool GameData::isRateClickOk() {
    return userDefault->getBoolForKey(kRateOkKey, false);
}

void GameData::clickRateOk() {
    userDefault->setBoolForKey(kRateOkKey, true);
}

int GameData::getTodayAvailableAds(int slot) {
    const int64_t lastDay = readDayStart(*userDefault, keyFor("DailyAds_%d", slot));
    const int left = userDefault->getIntegerForKey(keyFor("DailyTotalAds_%d", slot).c_str(), 0);
    // Days of 23 or 25 hours make a count of seconds no measure of "the same day".
    if (lastDay > 0 &&
        qz::Clock::localMidnight(lastDay) == qz::Clock::localMidnight(qz::Clock::now())) {
        return std::max(0, left);
    }
    return kDailyAdsAllowance;
}

void GameData::setTodayAdsClick(int slot) {
    const int left = getTodayAvailableAds(slot);
    writeDayStart(*userDefault, keyFor("DailyAds_%d", slot),
                  qz::Clock::localMidnight(qz::Clock::now()));
    userDefault->setIntegerForKey(keyFor("DailyTotalAds_%d", slot).c_str(), left - 1);
}
