/*
 * Keeps a test's files in a temporary folder of its own and points the store and the resource
 * search at it, dropping the singletons before and after so that no state carries over.
 */
#include "support/TempStore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "data/GameData.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "level/LevelManager.h"

namespace {
void dropSingletons() {
    LevelManager::destroyInstance();
    delete GameData::_instance;
    qz::UserDefault::destroyInstance();
}
}  // namespace

void TempStoreTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quenzel-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // mkdtemp has replaced the X's in pattern in place, so only now does it hold the real folder
    // name.
    dir = pattern;
    std::filesystem::create_directories(dir + "/res/levels");
    dropSingletons();
    qz::UserDefault::setStorePath(dir + "/quenzel.db");
    qz::FileUtils::getInstance()->setSearchPaths({dir + "/res"});
}

void TempStoreTest::TearDown() {
    dropSingletons();
    g_bDebugMode = false;
    qz::Clock::useSystemTime();
    std::filesystem::remove_all(dir);
}

void TempStoreTest::writeLevelFile(const std::string& text) {
    std::ofstream(dir + "/res/" + LevelManager::kLevelFile) << text;
}

void TempStoreTest::restart() {
    // The folder is left alone, so what was saved before can be read again.
    dropSingletons();
    qz::UserDefault::setStorePath(dir + "/quenzel.db");
}
