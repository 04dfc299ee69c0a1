/*
 * Loads a level file into the game's shared level catalogue and builds single levels from the
 * parsed document on demand. The catalogue is one for the whole process, so opening another file
 * also changes what an earlier source counts and makes. `open` has to succeed before `make`, which
 * looks up "levels" in the document.
 */
#include "LevelSource.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "data/GameData.h"
#include "level/Level.h"
#include "level/LevelManager.h"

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
    // Text that is not empty but left the document null gets no message here.
    if (!catalogue->document.IsNull() || text.str().empty()) {
        err << "quenzel-sim: " << file
            << ": no levels found; a level file is an object {\"levels\": [level, ...]} with at "
               "least one level\n";
    }
    return false;
}

int LevelSource::count() const {
    return LevelManager::getInstance()->levelCount;
}

std::unique_ptr<Level> LevelSource::make(int number, std::string* problem) const {
    const rapidjson::Value& levels = LevelManager::getInstance()->document["levels"];
    auto level = std::make_unique<Level>();
    // Numbers start at 1, so level 1 is element 0. The range is checked first: a number outside it
    // never reaches the array or `init`, and `problem` stays as it was.
    if (number < 1 || number > count() ||
        !level->init(number, levels[static_cast<rapidjson::SizeType>(number - 1)], problem)) {
        return nullptr;
    }
    return level;
}
