#include "LevelSource.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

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
    catalogue->loadFromText(text.str(), file);
    if (catalogue->levelCount > 0) {
        return true;
    }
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

std::unique_ptr<Level> LevelSource::make(int number) const {
    return std::unique_ptr<Level>(LevelManager::getInstance()->getLevel(number - 1));
}
