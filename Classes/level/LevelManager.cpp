/*
 * Keeps the level file as one parsed JSON document and builds levels from it on request. The first
 * getInstance call creates the shared catalogue and loads it: load finds and reads the file, and
 * loadFromText parses it, counts the levels and makes the one at the player's progress current.
 * Each getLevel call reads a fresh Level out of the document. The current level is owned here and
 * deleted when another is chosen, so pointers to it do not survive a switch.
 */
#include "level/LevelManager.h"

#include <cstdio>

#include "data/GameData.h"
#include "engine/platform/FileUtils.h"
#include "level/Level.h"
#include "level/LevelPlayable.h"

LevelManager* LevelManager::_instance = nullptr;

namespace {
// The level file is a few hundred kilobytes and nests five brackets deep; anything far larger or
// deeper is not one.
constexpr size_t kMaxLevelFileBytes = 8u << 20;
constexpr int kMaxLevelFileDepth = 64;
}  // namespace

qz::JsonTextLimits LevelManager::fileLimits() {
    return qz::JsonTextLimits::wholeNumbers(kMaxLevelFileBytes, kMaxLevelFileDepth);
}

LevelManager* LevelManager::getInstance() {
    if (!_instance) {
        // The pointer is set before load runs, so code reached from load that asks for the
        // instance gets this one instead of starting a second load.
        _instance = new LevelManager();
        _instance->load();
    }
    return _instance;
}

void LevelManager::destroyInstance() {
    delete _instance;
    _instance = nullptr;
}

LevelManager::LevelManager() = default;

LevelManager::~LevelManager() {
    // Covers a shared object deleted directly rather than through destroyInstance; the next
    // getInstance then builds a new one.
    if (_instance == this) {
        _instance = nullptr;
    }
    delete currentLevel;
}

void LevelManager::load() {
    qz::FileUtils* files = qz::FileUtils::getInstance();
    std::string path = files->fullPathForFilename(kLevelFile);
    if (path.empty()) {
        std::fprintf(stderr,
                     "quenzel: level file \"%s\" was not found in the resource folders; no level "
                     "can be played until it is installed\n",
                     kLevelFile);
        clear(kLevelFile);
        return;
    }
    loadFromText(files->getStringFromFile(path), path);
}

void LevelManager::clear(const std::string& origin) {
    origin_ = origin;
    // Faults are remembered by index, so the memory has to go with the old text, or the same index
    // in a new file would fail silently.
    reported_.clear();
    delete currentLevel;
    currentLevel = nullptr;
    document.SetNull();
    levelCount = 0;
}

void LevelManager::loadFromText(const std::string& text, const std::string& origin) {
    // Clearing first means that the early returns below leave a count of 0 and no current level,
    // not remains of the previous file.
    clear(origin);
    std::string problem;
    if (!qz::parseJsonText(text, fileLimits(), document, problem)) {
        std::fprintf(stderr, "quenzel: %s: %s; fix the level file\n", origin.c_str(),
                     problem.c_str());
        return;
    }
    const rapidjson::Value* levels = levelArray();
    if (!levels) {
        std::fprintf(stderr,
                     "quenzel: %s: no \"levels\" array, so no level to play; a level file is "
                     "an object {\"levels\": [level, ...]}\n",
                     origin.c_str());
        return;
    }
    levelCount = static_cast<int>(levels->Size());
    // Every reader of the top level (the map, the level list) sees it within this file.
    GameData::getInstance()->fitTopLevel(levelCount);
    // Progress counts from 1 and indexes from 0. The result is null when that level is not
    // playable, so currentLevel needs a check before use.
    currentLevel = getLevel(GameData::getInstance()->topLevel - 1);
}

const rapidjson::Value* LevelManager::levelArray() const {
    if (!document.IsObject()) {
        return nullptr;
    }
    auto levels = document.FindMember("levels");
    return levels != document.MemberEnd() && levels->value.IsArray() ? &levels->value : nullptr;
}

Level* LevelManager::getLevel(int index) const {
    const rapidjson::Value* levels = levelArray();
    if (!levels || index < 0 || index >= static_cast<int>(levels->Size())) {
        return nullptr;
    }
    Level* level = new Level();
    std::string problem;
    bool read =
        level->init(index + 1, (*levels)[static_cast<rapidjson::SizeType>(index)], &problem);
    // The same faults the linter reports as errors: such a level could hang or never be won.
    if (read) {
        problem = LevelPlayable::firstFault(*level);
    }
    if (!read || !problem.empty()) {
        // The insert succeeds only the first time an index is seen, which keeps repeated walks
        // over the catalogue from printing the same fault again.
        if (reported_.insert(index).second) {
            std::fprintf(stderr, "quenzel: %s: level %d is not playable: %s; fix the level file\n",
                         origin_.c_str(), index + 1, problem.c_str());
        }
        delete level;
        return nullptr;
    }
    return level;
}

// Choosing the current number again resets that level in place, so pointers to it stay valid. Any
// other number deletes the old level before the new one is read, and a failure leaves no current
// level.
bool LevelManager::setCurrentLevel(int levelNumber) {
    if (currentLevel && currentLevel->number == levelNumber) {
        currentLevel->reset();
        return true;
    }
    delete currentLevel;
    currentLevel = getLevel(levelNumber - 1);
    return currentLevel != nullptr;
}

bool LevelManager::gotoNextLevel() {
    if (!currentLevel) {
        return false;
    }
    int next = currentLevel->number + 1;
    // On the last level this returns false and keeps it current. A next level that exists but is
    // not playable also gives false, but then currentLevel is null.
    if (next > levelCount) {
        return false;
    }
    return setCurrentLevel(next);
}
