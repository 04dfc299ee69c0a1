#include "SimEnvironment.h"

#include "core/Director.h"
#include "effects/MyCCBIHelper.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

void prepareSimEnvironment(const std::vector<std::string>& searchPaths) {
    // SQLite keeps a store of this name in memory only.
    qz::UserDefault::setStorePath(":memory:");
    qz::FileUtils::getInstance()->setSearchPaths(searchPaths);
    MyCCBIHelper::loadPlistFiles();
    qz::Director::getInstance()->setFramesSeen(false);
}
