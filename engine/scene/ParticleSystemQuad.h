#pragma once

#include <string>
#include <vector>

#include "engine/renderer/Renderer.h"
#include "engine/scene/ParticleSystem.h"

namespace qz {

class SpriteFrame;

// A particle system drawn as one textured square per live particle, in one batch.
class ParticleSystemQuad : public ParticleSystem {
  public:
    // Null, with a line on stderr, when the particle file is missing or malformed.
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* createWithConfig(const ParticleSystemConfig& config);
    ~ParticleSystemQuad() override;

    bool initWithConfig(const ParticleSystemConfig& config) override;
    // The picture of every particle; null draws plain squares.
    SpriteFrame* getParticleFrame() const { return _frame; }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

  protected:
    ParticleSystemQuad() = default;

  private:
    SpriteFrame* _frame = nullptr;
    std::vector<Quad> _quads;
};

}  // namespace qz
