// An effect file, read the way the game reads its effects and played to its end.
#include <cstddef>
#include <cstdint>

#include "FuzzContent.h"
#include "FuzzScratch.h"
#include "backend/headless/HeadlessBackend.h"
#include "effects/MyCCBIHelper.h"
#include "engine/scene/Node.h"

namespace {
// The game's effects last well under a second.
constexpr int kFramesPlayed = 45;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qz::HeadlessBackend::install();
    prepareGameContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = writeScratchFile("effect.ccbi", data, size);
    if (qz::Node* root = MyCCBIHelper::loadCCBI(file.c_str())) {
        playFrames(root, kFramesPlayed);
    }
    forgetInputContent();
    return 0;
}
