#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Types.h"

namespace qz {

struct Color4F {
    float r = 0.f;
    float g = 0.f;
    float b = 0.f;
    float a = 0.f;
};

// What a particle file says about its emitter (format: ParticleSystemREADME.md).
struct ParticleSystemConfig {
    static constexpr float DURATION_INFINITY = -1.f;

    int maxParticles = 0;
    float duration = DURATION_INFINITY;
    float emissionRate = 0.f;
    float life = 0.f;
    float lifeVar = 0.f;
    float angle = 0.f;
    float angleVar = 0.f;
    float speed = 0.f;
    float speedVar = 0.f;
    Vec2 gravity;
    Vec2 sourcePosition;
    Vec2 posVar;
    float startSize = 0.f;
    float startSizeVar = 0.f;
    float endSize = 0.f;
    float endSizeVar = 0.f;
    Color4F startColor;
    Color4F startColorVar;
    Color4F endColor;
    Color4F endColorVar;
    float startSpin = 0.f;
    float startSpinVar = 0.f;
    float endSpin = 0.f;
    float endSpinVar = 0.f;
    // Free particles stay where they were emitted when the emitter moves; grouped ones follow it.
    bool freeParticles = true;
    bool blendAdditive = false;
    std::string textureName;
    // The particle file's folder, where an image named by textureName is looked for first.
    std::string folder;
    // Set when read from a file: the image file textureName was found as, or "" when it names
    // no file (a sprite frame, looked up when the system is made).
    std::optional<std::string> textureFile;

    // The image file textureName names, beside the particle file first, then on the search
    // paths; "" when there is none.
    std::string findTextureFile() const;

    // False, with a line on stderr naming the file and the fault, when the file cannot be read
    // or breaks the format.
    static bool loadFromFile(const std::string& file, ParticleSystemConfig* out);
    static bool loadFromString(const std::string& xml, const std::string& where,
                               ParticleSystemConfig* out);
    // Effects make the same emitters over and over: each file is read once and shared until
    // purgeCache() or until the search paths change. Null when loadFromFile() fails.
    static std::shared_ptr<const ParticleSystemConfig> loadShared(const std::string& file);
    static void purgeCache();
};

}  // namespace qz
