// The progress store opened on a file of arbitrary bytes: read as the game reads it at start, a
// win's gold and a purchase made, saved, closed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzScratch.h"
#include "data/GameData.h"
#include "engine/platform/UserDefault.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An unusable store is moved aside; start every input in an empty folder.
    clearScratchFolder();
    qz::UserDefault::setStorePath(writeScratchFile("quenzel.db", data, size));
    qz::UserDefault* store = qz::UserDefault::getInstance();
    {
        // Keys of each kind the game keeps, through the code that holds them to their ranges.
        GameData game;
        game.fitTopLevel(120);
        game.getLevelMaxScore(game.topLevel);
        game.addGold(game.getLevelStar(1) + 1);
        if (game.spendGold(38)) {
            game.addBoosters(0, 3);
        }
        game.getLastRateAbsDays();
        game.onLevelPass(1, game.getLevelMaxScore(1), 3);
    }
    store->flush();
    qz::UserDefault::destroyInstance();
    return 0;
}
