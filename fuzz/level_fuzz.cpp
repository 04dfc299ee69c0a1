// The level file: the catalogue, every level the game would build from it, and the linter.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzScratch.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/platform/UserDefault.h"
#include "harness/LevelLint.h"
#include "level/Level.h"
#include "level/LevelManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qz::HeadlessBackend::install();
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
