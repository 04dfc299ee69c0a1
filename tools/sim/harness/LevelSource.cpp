#include "harness/LevelSource.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "data/GameData.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "level/LevelPlayable.h"

bool LevelSource::open(const std::string& file, std::ostream& err) {
    _file = file;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        err << "quenzel-sim: cannot read the level file " << file << " (" << std::strerror(errno)
            << "); give the path of a level file with --levels\n";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    LevelManager* catalogue = LevelManager::getInstance();
    // The catalogue would also build the player's current level, and report it if broken; the
    // simulator has no player.
    GameData::getInstance()->topLevel = 0;
    catalogue->loadFromText(text.str(), file);
    if (catalogue->levelCount > 0) {
        return true;
    }
    // Otherwise the catalogue has said what is wrong with the file.
    if (catalogue->levelArray() != nullptr) {
        err << "quenzel-sim: " << file
            << ": the \"levels\" array is empty; a level file holds at least one level\n";
    }
    return false;
}

int LevelSource::count() const {
    return LevelManager::getInstance()->levelCount;
}

std::unique_ptr<Level> LevelSource::make(int number, std::string* problem) const {
    const rapidjson::Value* levels = LevelManager::getInstance()->levelArray();
    if (levels == nullptr || number < 1 || number > count()) {
        return nullptr;
    }
    auto level = std::make_unique<Level>();
    if (!level->init(number, (*levels)[static_cast<rapidjson::SizeType>(number - 1)], problem)) {
        return nullptr;
    }
    // The game refuses these too.
    const std::string fault = LevelPlayable::firstFault(*level);
    if (!fault.empty()) {
        if (problem) {
            *problem = fault;
        }
        return nullptr;
    }
    return level;
}
