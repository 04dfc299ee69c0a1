// The progress store opened on a file of arbitrary bytes: a key read and written, then closed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzScratch.h"
#include "platform/UserDefault.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An unusable store is moved aside; start every input in an empty folder.
    clearScratchFolder();
    qz::UserDefault::setStorePath(writeScratchFile("quenzel.db", data, size));
    qz::UserDefault* store = qz::UserDefault::getInstance();
    // Keys of each kind the game keeps.
    const int gold = store->getIntegerForKey("gold");
    store->getStringForKey("BoosterCount");
    store->getDataForKey("time_rate");
    store->setIntegerForKey("gold", gold + 1);
    store->flush();
    qz::UserDefault::destroyInstance();
    return 0;
}
