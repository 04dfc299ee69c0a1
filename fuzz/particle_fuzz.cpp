// A particle file, made into an emitter the way an effect makes one and run for half a second.
#include <cstddef>
#include <cstdint>

#include "FuzzContent.h"
#include "FuzzScratch.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/scene/ParticleSystemQuad.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qz::HeadlessBackend::install();
    prepareGameContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = writeScratchFile("particle.plist", data, size);
    if (qz::ParticleSystemQuad* system = qz::ParticleSystemQuad::create(file)) {
        playFrames(system, 30);
    }
    forgetInputContent();
    return 0;
}
