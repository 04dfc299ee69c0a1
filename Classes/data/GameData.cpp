/*
 * Loads the player's progress from the key-value store, forces what it reads into range and writes
 * changes back. Top level, gold and booster stocks are read once by the constructor and then kept
 * in fields, while stars, scores, rating and ad counts are read from the store on each request.
 * Stored numbers pass through checked(), which clamps them and reports a bad key once per object.
 * Setters hand their values to the store, but only onLevelPass flushes it here.
 */
#include "data/GameData.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "level/Level.h"

// The constructor reads this, so it must be set before the first getInstance() to change the top
// level.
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
    // Zero doubles as "nothing stored as an int", so only then is the text form tried. With no
    // digits there either the result is 0, which getTodayAvailableAds takes as no day recorded.
    if (const int stored = store.getIntegerForKey(key.c_str(), 0); stored != 0) {
        return stored;
    }
    const std::string digits = store.getStringForKey(key.c_str(), "");
    return std::strtoll(digits.c_str(), nullptr, 10);
}

// A stock piece as a number: one past the range when too large to read, -1 when no number.
long long stockValue(const std::string& piece) {
    long long value = 0;
    const char* end = piece.data() + piece.size();
    const auto [stop, error] = std::from_chars(piece.data(), end, value);
    // Text left over after the digits, as in "3x", makes the piece no number. This test can come
    // before the range test because from_chars moves past all the digits even when the value does
    // not fit.
    if (stop != end) {
        return -1;
    }
    if (error == std::errc::result_out_of_range) {
        // The value is lost on overflow, so the sign tells which side it fell on. 1000 or -1 is
        // enough for checked() to see it as out of range and use 999 or 0.
        return piece[0] == '-' ? -1 : static_cast<long long>(GameData::kMaxBoosters) + 1;
    }
    return error == std::errc() ? value : -1;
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
    topLevel = checked(kTopLevelKey, userDefault->getIntegerForKey(kTopLevelKey, 1), 1,
                       std::numeric_limits<int>::max());
    gold = checked(kGoldKey, userDefault->getIntegerForKey(kGoldKey, 0), 0, kMaxGold);
    std::vector<std::string> pieces = componentsSeparatedByString(
        userDefault->getStringForKey(kBoosterKey, kDefaultBoosters), ",");
    // Pieces past the last booster kind are ignored, and kinds without a piece keep the 0 from the
    // field's initialiser.
    for (size_t i = 0; i < pieces.size() && i < static_cast<size_t>(kBoosterKinds); ++i) {
        // This name serves only the report, for example "BoosterCount piece 2"; nothing is stored
        // under it.
        const std::string key = std::string(kBoosterKey) + " piece " + std::to_string(i + 1);
        boosterCount[i] = checked(key, stockValue(pieces[i]), 0, kMaxBoosters, pieces[i]);
    }
    if (g_bDebugMode) {
        topLevel = kDebugTopLevel;
    }
}

GameData::~GameData() {
    // Destroying some other GameData must not clear the shared pointer. Once the shared one is
    // gone, getInstance() builds a new one from the store.
    if (_instance == this) {
        _instance = nullptr;
    }
}

std::vector<std::string> GameData::componentsSeparatedByString(const std::string& text,
                                                               const std::string& separator) {
    std::vector<std::string> pieces;
    // An empty separator would be found at the start position each time, so the loop below would
    // never advance.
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
        // Empty pieces are dropped, so the comma saveBooster leaves at the end adds no piece.
        // Likewise "3,,5" yields two pieces, not three.
        if (end > start) {
            pieces.push_back(text.substr(start, end - start));
        }
        start = end + separator.size();
    }
    return pieces;
}

int GameData::checked(const std::string& key, long long value, int low, int high,
                      const std::string& found) {
    // Clamping happens in long long, before narrowing, so a value too big for int cannot wrap into
    // the range.
    const int used = static_cast<int>(std::clamp<long long>(value, low, high));
    // The range test comes first, so only keys that held a bad value enter the set; insert() then
    // says whether this is the first time.
    if (used != value && reportedKeys.insert(key).second) {
        const std::string held = found.empty() ? std::to_string(value) : "\"" + found + "\"";
        std::fprintf(stderr,
                     "quenzel: progress store %s: \"%s\" holds %s, outside %d..%d; the game "
                     "uses %d instead\n",
                     qz::UserDefault::getStorePath().c_str(), key.c_str(), held.c_str(), low, high,
                     used);
    }
    return used;
}

void GameData::fitTopLevel(int levelCount) {
    // With 20 levels the highest value kept is 21, meaning all are won; 50 becomes 21. Only the
    // field changes, not the store.
    const int last = std::max(1, levelCount);
    if (topLevel <= last + 1) {
        return;
    }
    // Shares its key with the constructor's check, so a top level already reported there is not
    // reported again.
    if (!g_bDebugMode && reportedKeys.insert(kTopLevelKey).second) {
        std::fprintf(stderr,
                     "quenzel: progress store %s: \"%s\" holds %d, past the %d levels there are; "
                     "the map opens them all\n",
                     qz::UserDefault::getStorePath().c_str(), kTopLevelKey, topLevel, last);
    }
    topLevel = last + 1;
}

void GameData::addGold(int amount) {
    // The sum is made in long long so that a large amount meets the limit instead of overflowing.
    // Negative amounts come from spendGold.
    gold =
        static_cast<int>(std::clamp<long long>(static_cast<long long>(gold) + amount, 0, kMaxGold));
    userDefault->setIntegerForKey(kGoldKey, gold);
}

bool GameData::spendGold(int price) {
    // A negative price is refused because addGold(-price) would turn it into a gain.
    if (price < 0 || price > gold) {
        return false;
    }
    addGold(-price);
    return true;
}

bool GameData::hasRoomFor(int kind, int count) const {
    // The kind is checked before it indexes the array. Subtracting the non-negative count from the
    // limit cannot overflow, as adding it to the stock could: a stock of 997 takes 2 more but not
    // 3.
    return kind >= 0 && kind < kBoosterKinds && count >= 0 &&
           boosterCount[kind] <= kMaxBoosters - count;
}

bool GameData::addBoosters(int kind, int count) {
    if (!hasRoomFor(kind, count)) {
        return false;
    }
    boosterCount[kind] += count;
    saveBooster();
    return true;
}

// Writes all stocks as one text such as "3,3,2,3,3,", in kind order; the constructor reads them
// back by position, so that order must stay.
void GameData::saveBooster() {
    std::string text;
    for (int count : boosterCount) {
        text += std::to_string(count) + ",";
    }
    userDefault->setStringForKey(kBoosterKey, text);
}

void GameData::incTopLevel() {
    // At the int maximum the level stays put instead of overflowing.
    topLevel += topLevel < std::numeric_limits<int>::max() ? 1 : 0;
    userDefault->setIntegerForKey(kTopLevelKey, topLevel);
}

int GameData::getLevelStar(int level) {
    const std::string key = keyFor("star%d", level);
    return checked(key, userDefault->getIntegerForKey(key.c_str(), 0), 0, Level::kStarCount);
}

void GameData::setLevelStar(int level, int stars) {
    userDefault->setIntegerForKey(keyFor("star%d", level).c_str(),
                                  std::clamp(stars, 0, Level::kStarCount));
}

int GameData::getLevelMaxScore(int level) {
    const std::string key = keyFor("score%d", level);
    return checked(key, userDefault->getIntegerForKey(key.c_str(), 0), 0,
                   std::numeric_limits<int>::max());
}

void GameData::setLevelMaxScore(int level, int score) {
    userDefault->setIntegerForKey(keyFor("score%d", level).c_str(), std::max(0, score));
}

void GameData::onLevelPass(int level, int score, int stars) {
    // Only winning the newest open level opens another: with topLevel 5, passing 5 gives 6, while
    // replaying 3 changes nothing here. Score and stars below are likewise only ever raised.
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

// Returns the better of the stored score and the new one, storing the new one only when it is
// higher. It does not flush.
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
    // Anything but exactly eight bytes, including no entry at all, counts as never rated; the copy
    // below relies on this size.
    if (bytes.size() != sizeof(int64_t)) {
        return kDaysWhenNeverRated;
    }
    int64_t shownAt = 0;
    std::memcpy(&shownAt, bytes.data(), sizeof shownAt);
    // No prompt was ever shown before 1970: such bytes are damage, and subtracting them from
    // the clock could overflow.
    if (shownAt < 0) {
        return kDaysWhenNeverRated;
    }
    // Division drops part days, so 86399 seconds count as 0 days. A clock set back can make the
    // result negative.
    const int64_t days = (qz::Clock::now() - shownAt) / kSecondsPerDay;
    return static_cast<int>(std::clamp<int64_t>(days, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

void GameData::setRateAbsDays() {
    int64_t now = qz::Clock::now();
    // Stored as the raw bytes of an int64_t, the size and layout getLastRateAbsDays expects.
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
    const std::string leftKey = keyFor("DailyTotalAds_%d", slot);
    const int left =
        checked(leftKey, userDefault->getIntegerForKey(leftKey.c_str(), 0), 0, kDailyAdsAllowance);
    // Days of 23 or 25 hours make a count of seconds no measure of "the same day".
    if (lastDay > 0 &&
        qz::Clock::localMidnight(lastDay) == qz::Clock::localMidnight(qz::Clock::now())) {
        return left;
    }
    return kDailyAdsAllowance;
}

void GameData::setTodayAdsClick(int slot) {
    // Must be read before today's date is written. If yesterday ended with 0 left, this gives 5
    // and 4 is stored; with the date written first, the old 0 would pass for today's count.
    const int left = getTodayAvailableAds(slot);
    writeDayStart(*userDefault, keyFor("DailyAds_%d", slot),
                  qz::Clock::localMidnight(qz::Clock::now()));
    userDefault->setIntegerForKey(keyFor("DailyTotalAds_%d", slot).c_str(), std::max(0, left - 1));
}
