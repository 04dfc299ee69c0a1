// The desktop program. Until the window exists it lists the level catalogue and the player's
// progress, which is what the game can already show.
#include <cstdio>
#include <cstring>
#include <string>

#include "data/GameData.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

namespace {
void printUsage() {
    std::printf(
        "usage: quenzel [--data-dir DIR]\n"
        "  --data-dir DIR  keep the player's progress in DIR (default: QUENZEL_DATA_DIR,\n"
        "                  else the user's data folder)\n");
}

std::string describeGoals(const Level& level) {
    std::string text;
    for (int i = 0; i < level.targetCount; ++i) {
        if (!text.empty()) {
            text += ", ";
        }
        text += std::to_string(level.initialTargets[i].count) + " x " +
                std::to_string(level.initialTargets[i].id);
    }
    return text.empty() ? "none" : text;
}
}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc) {
            qz::UserDefault::setStorePath(std::string(argv[++i]) + "/quenzel.db");
        } else if (std::strcmp(argv[i], "--help") == 0) {
            printUsage();
            return 0;
        } else {
            std::fprintf(stderr, "quenzel: unknown argument \"%s\"\n", argv[i]);
            printUsage();
            return 2;
        }
    }

    qz::FileUtils* files = qz::FileUtils::getInstance();
    files->addSearchPath(QZ_RESOURCE_DIR);
    files->addSearchPath(std::string(QZ_RESOURCE_DIR) + "/res");

    GameData* progress = GameData::getInstance();
    LevelManager* catalogue = LevelManager::getInstance();
    std::printf("Quenzel: %d levels, top level %d, gold %d\n", catalogue->levelCount,
                progress->topLevel, progress->gold);
    for (int index = 0; index < catalogue->levelCount; ++index) {
        Level* level = catalogue->getLevel(index);
        if (!level) {
            std::printf("Level %d: not playable\n", index + 1);
            continue;
        }
        std::printf(
            "Level %d: %d x %d, %d %s, %d colours, goals %s, stars at %d/%d/%d, best %d, "
            "stars %d%s\n",
            level->number, level->height, level->width, level->moveCount,
            level->isMoveLimited ? "moves" : "seconds", level->colorCount,
            describeGoals(*level).c_str(), level->starScores[0], level->starScores[1],
            level->starScores[2], progress->getLevelMaxScore(level->number),
            progress->getLevelStar(level->number),
            level->number > progress->topLevel ? " (locked)" : "");
        delete level;
    }
    LevelManager::destroyInstance();
    delete progress;
    qz::UserDefault::destroyInstance();
    return 0;
}
