#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/SoundManager.h"

#ifdef QZ_ASSET_DIR
// The build makes every sound the game names; a name it does not make would play silence.
TEST(SoundManagerAssets, EverySoundIsBuilt) {
    std::vector<const char*> names(std::begin(SoundManager::szMusicFiles),
                                   std::end(SoundManager::szMusicFiles));
    names.insert(names.end(), std::begin(SoundManager::szEffectFiles),
                 std::end(SoundManager::szEffectFiles));
    for (const char* name : names) {
        const std::filesystem::path path = std::filesystem::path(QZ_ASSET_DIR) / name;
        std::error_code ec;
        const uintmax_t size = std::filesystem::file_size(path, ec);
        EXPECT_TRUE(!ec && size > 1000) << path << ": " << (ec ? ec.message() : "too small");
    }
}
#endif
