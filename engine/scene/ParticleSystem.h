#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystemConfig.h"

namespace qz {

// An emitter of short-lived points, stepped by the frame dt. Its random numbers come from a
// generator of its own with a fixed seed, so particles never disturb the game's random sequence
// and the same frames give the same particles.
class ParticleSystem : public Node {
  public:
    struct Particle {
        Vec2 pos;
        // Where the emitter was in the world when the particle was born (free particles).
        Vec2 birthPlace;
        Vec2 velocity;
        Color4F color;
        Color4F deltaColor;
        float size = 0.f;
        float deltaSize = 0.f;
        float rotation = 0.f;
        float deltaRotation = 0.f;
        float timeToLive = 0.f;
    };

    bool initWithFile(const std::string& plistFile);
    virtual bool initWithConfig(const ParticleSystemConfig& config);

    void update(float dt) override;

    // Stops emitting; live particles play out.
    void stopSystem();
    // Drops every particle and emits again from the start of the duration.
    void resetSystem();
    bool isActive() const { return _active; }
    // Once stopped (by its duration or stopSystem) and empty, it removes itself from its parent.
    void setAutoRemoveOnFinish(bool autoRemove) { _autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }

    int getParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& getParticles() const { return _particles; }
    const ParticleSystemConfig& getConfig() const { return *_config; }
    float getLifeVar() const { return _config->lifeVar; }
    void setLifeVar(float lifeVar);

  protected:
    ParticleSystem() = default;

  private:
    // A copy of one default-seeded generator: seeding anew for every burst costs more.
    static std::mt19937 freshGenerator();
    static std::shared_ptr<const ParticleSystemConfig> defaultConfig();
    void emitParticle(const Vec2& birthPlace);
    // Uniform in [-1, 1].
    float spread();
    float vary(float base, float variance) { return base + variance * spread(); }
    Color4F varyColor(const Color4F& base, const Color4F& variance);

    // Shared with every system made from the same file until a setter changes it.
    std::shared_ptr<const ParticleSystemConfig> _config = defaultConfig();
    std::vector<Particle> _particles;
    std::mt19937 _random = freshGenerator();
    bool _active = false;
    bool _autoRemoveOnFinish = false;
    float _elapsed = 0.f;
    double _emitCounter = 0.0;
    float _unseenLifeLeft = 0.f;
};

}  // namespace qz
