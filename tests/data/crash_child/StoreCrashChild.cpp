// Plays frames into the game's store at the path given until it is killed; the store's crash test
// kills it at random points. Odd frames end with a flush, as a win does; even frames leave the
// saving to the frame end.

#include <cstdio>

#include "data/GameData.h"
#include "data/StoreCrashFrame.h"
#include "engine/platform/UserDefault.h"

namespace {

void playFrame(GameData* data, int frame) {
    qz::UserDefault* store = data->userDefault;
    data->gold = StoreCrashFrame::goldAfter(frame);
    store->setIntegerForKey("gold", data->gold);
    for (int kind = 0; kind < 5; ++kind) {
        data->boosterCount[kind] = (frame + kind) % 10;
    }
    data->saveBooster();
    data->incTopLevel();
    const int level = StoreCrashFrame::levelOf(frame);
    data->setLevelMaxScore(level, StoreCrashFrame::scoreOf(frame));
    data->setLevelStar(level, StoreCrashFrame::starsOf(frame));
    store->setIntegerForKey(StoreCrashFrame::kCounterKey, frame);
    if (frame % 2 == 1) {
        store->flush();
    }
    qz::UserDefault::commitPendingFrame();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s STORE_FILE\n  plays frames into the store until killed\n",
                     argv[0]);
        return 2;
    }
    qz::UserDefault::setStorePath(argv[1]);
    GameData* data = GameData::getInstance();
    if (data->userDefault->hasFailedToSave()) {
        std::fprintf(stderr, "store crash child: cannot write the store %s (see above)\n", argv[1]);
        return 1;
    }
    for (int frame = data->userDefault->getIntegerForKey(StoreCrashFrame::kCounterKey, 0) + 1;;
         ++frame) {
        playFrame(data, frame);
    }
}
