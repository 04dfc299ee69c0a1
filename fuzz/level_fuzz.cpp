// The level file: the catalogue, every level the game would build from it, and the linter.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzScratch.h"
#include "core/LevelLint.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "platform/UserDefault.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The catalogue asks the progress store which level is current.
    qz::UserDefault::setStorePath(":memory:");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LevelManager* levels = LevelManager::getInstance();
    levels->loadFromText(std::string(reinterpret_cast<const char*>(data), size), "fuzz input");
    for (int index = 0; index < levels->levelCount; ++index) {
        delete levels->getLevel(index);
    }
    std::ostringstream report;
    runLint(writeScratchFile("levels.json", data, size), report, report);
    return 0;
}
