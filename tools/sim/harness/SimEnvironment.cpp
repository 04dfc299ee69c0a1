#include "harness/SimEnvironment.h"

#include "backend/headless/HeadlessBackend.h"
#include "effects/MyCCBIHelper.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

void prepareSimEnvironment(const std::vector<std::string>& searchPaths) {
    // Sheets load into the headless renderer's textures, so it must be there first.
    qz::HeadlessBackend::install();
    // SQLite keeps a store of this name in memory only.
    qz::UserDefault::setStorePath(":memory:");
    qz::FileUtils::getInstance()->setSearchPaths(searchPaths);
    MyCCBIHelper::loadPlistFiles();
    qz::Director::getInstance()->setFramesSeen(false);
}
