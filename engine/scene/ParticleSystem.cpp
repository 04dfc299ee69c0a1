#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/Director.h"
#include "engine/platform/ContentReport.h"

namespace qz {

namespace {

constexpr float kPi = 3.14159265358979f;
// Counts of particles to emit are compared with this slack so that a rate times an exact
// frame count is not one short from rounding.
constexpr double kEmitSlack = 1e-6;

// Written out so that it inlines; the same as std::min(1.f, std::max(0.f, v)), NaN giving 0.
inline float clamp01(float v) {
    const float atLeastZero = 0.f < v ? v : 0.f;
    return atLeastZero < 1.f ? atLeastZero : 1.f;
}

inline Color4F clampColor(const Color4F& c) {
    return {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)};
}

}  // namespace

std::mt19937 ParticleSystem::freshGenerator() {
    static const std::mt19937 fresh;
    return fresh;
}

std::shared_ptr<const ParticleSystemConfig> ParticleSystem::defaultConfig() {
    static const auto config = std::make_shared<const ParticleSystemConfig>();
    return config;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    // Effects ask for their particles again and again: a broken file is read and reported once.
    if (ContentReport::hasFailed(plistFile)) {
        return false;
    }
    std::shared_ptr<const ParticleSystemConfig> config =
        ParticleSystemConfig::loadShared(plistFile);
    if (config == nullptr) {
        ContentReport::unusable(plistFile);
        return false;
    }
    // Held first, so that initWithConfig() finds its own settings and shares them.
    _config = std::move(config);
    return initWithConfig(*_config);
}

bool ParticleSystem::initWithConfig(const ParticleSystemConfig& config) {
    if (!Node::init()) {
        return false;
    }
    if (&config != _config.get()) {
        _config = std::make_shared<const ParticleSystemConfig>(config);
    }
    _particles.reserve(static_cast<size_t>(config.maxParticles));
    setPosition(config.sourcePosition);
    resetSystem();
    scheduleUpdate();
    return true;
}

void ParticleSystem::stopSystem() {
    _active = false;
    _elapsed = _config->duration;
    _emitCounter = 0.0;
}

void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0.f;
    _emitCounter = 0.0;
    _unseenLifeLeft = 0.f;
    _particles.clear();
}

float ParticleSystem::spread() {
    // What std::uniform_real_distribution<float>(-1, 1) gives from one 32-bit draw of
    // libstdc++'s generate_canonical, without its long double steps.
    constexpr float kRange = 4294967296.f;
    float unit = static_cast<float>(_random()) / kRange;
    if (unit >= 1.f) {
        unit = std::nextafter(1.f, 0.f);
    }
    return unit * 2.f + -1.f;
}

Color4F ParticleSystem::varyColor(const Color4F& base, const Color4F& variance) {
    Color4F c;
    c.r = vary(base.r, variance.r);
    c.g = vary(base.g, variance.g);
    c.b = vary(base.b, variance.b);
    c.a = vary(base.a, variance.a);
    return clampColor(c);
}

void ParticleSystem::emitParticle(const Vec2& birthPlace) {
    const ParticleSystemConfig& c = *_config;
    Particle p;
    p.timeToLive = std::max(0.f, vary(c.life, c.lifeVar));
    p.pos = Vec2(c.posVar.x * spread(), c.posVar.y * spread());
    p.birthPlace = birthPlace;
    const float angle = vary(c.angle, c.angleVar) * kPi / 180.f;
    const float speed = vary(c.speed, c.speedVar);
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.color = varyColor(c.startColor, c.startColorVar);
    const Color4F end = varyColor(c.endColor, c.endColorVar);
    p.size = std::max(0.f, vary(c.startSize, c.startSizeVar));
    const float endSize = std::max(0.f, vary(c.endSize, c.endSizeVar));
    p.rotation = vary(c.startSpin, c.startSpinVar);
    const float endSpin = vary(c.endSpin, c.endSpinVar);
    if (p.timeToLive > 0.f) {
        const float inv = 1.f / p.timeToLive;
        p.deltaColor = {(end.r - p.color.r) * inv, (end.g - p.color.g) * inv,
                        (end.b - p.color.b) * inv, (end.a - p.color.a) * inv};
        p.deltaSize = (endSize - p.size) * inv;
        p.deltaRotation = (endSpin - p.rotation) * inv;
    }
    _particles.push_back(p);
}

void ParticleSystem::setLifeVar(float lifeVar) {
    auto own = std::make_shared<ParticleSystemConfig>(*_config);
    own->lifeVar = lifeVar;
    _config = std::move(own);
}

void ParticleSystem::update(float dt) {
    const ParticleSystemConfig& c = *_config;
    if (_active && c.emissionRate > 0.f && !Director::getInstance()->areFramesSeen()) {
        // Unseen, a particle is only the time it would live, which keeps the system until then.
        _unseenLifeLeft = std::max(_unseenLifeLeft, c.life + c.lifeVar);
    } else if (_active && c.emissionRate > 0.f) {
        _emitCounter += static_cast<double>(c.emissionRate) * dt;
        // The emitter does not move while it emits, so its place is found once.
        Vec2 birthPlace;
        bool placed = false;
        while (_emitCounter >= 1.0 - kEmitSlack && getParticleCount() < c.maxParticles) {
            if (!placed) {
                birthPlace = convertToWorldSpace(Vec2::ZERO);
                placed = true;
            }
            emitParticle(birthPlace);
            _emitCounter -= 1.0;
        }
        _emitCounter = std::max(0.0, _emitCounter);
        if (getParticleCount() >= c.maxParticles) {
            _emitCounter = 0.0;
        }
    }
    if (_active) {
        _elapsed += dt;
        if (c.duration != ParticleSystemConfig::DURATION_INFINITY && _elapsed >= c.duration) {
            stopSystem();
        }
    }
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.f) {
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity += c.gravity * dt;
        p.pos += p.velocity * dt;
        p.color = clampColor({p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                              p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt});
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    _unseenLifeLeft -= dt;
    if (!_active && _particles.empty() && _unseenLifeLeft <= 0.f && _autoRemoveOnFinish &&
        getParent() != nullptr) {
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}

}  // namespace qz
