/*
 * Turns the live particles of the base class into one batch of textured quads. Setup resolves the
 * configured picture to a sprite frame and keeps a reference to it until destruction; a picture
 * that is not found does not fail the setup. Drawing reads particles, config and node tint afresh,
 * rebuilds the quads in world space and hands them over in a single call.
 */
#include "engine/scene/ParticleSystemQuad.h"

#include <cmath>
#include <new>

#include "engine/base/FinishCreate.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace qz {

namespace {

constexpr float kPi = 3.14159265358979f;

// Scales a node colour byte by a particle's fraction, rounding to nearest: 0.5 of 255 is 127.5 and
// gives 128. The fraction has to lie within 0-1 for the result to fit a byte.
uint8_t channel(float particle, uint8_t node) {
    return static_cast<uint8_t>(std::lround(particle * static_cast<float>(node)));
}

// An image beside the particle file or on the search paths, else a frame of a loaded sheet.
SpriteFrame* findFrame(const ParticleSystemConfig& config) {
    // A config read from a file already carries the answer, even when that is "", so the disk is
    // probed just for configs built in code. The reference below binds to one of two strings that
    // both outlive it.
    const std::string probed = config.textureFile ? std::string() : config.findTextureFile();
    const std::string& file = config.textureFile ? *config.textureFile : probed;
    if (file.empty()) {
        return SpriteFrameCache::getInstance()->getSpriteFrameByName(config.textureName);
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture == nullptr ? nullptr : SpriteFrame::createWithTexture(texture);
}

}  // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    auto* system = new (std::nothrow) ParticleSystemQuad();
    return finishCreate(system, system != nullptr && system->initWithFile(plistFile));
}

ParticleSystemQuad* ParticleSystemQuad::createWithConfig(const ParticleSystemConfig& config) {
    auto* system = new (std::nothrow) ParticleSystemQuad();
    return finishCreate(system, system != nullptr && system->initWithConfig(config));
}

ParticleSystemQuad::~ParticleSystemQuad() {
    if (_frame != nullptr) {
        _frame->release();
    }
}

// The base goes first, so a refused config leaves no frame held. The retain here pairs with the
// release in the destructor.
bool ParticleSystemQuad::initWithConfig(const ParticleSystemConfig& config) {
    if (!ParticleSystem::initWithConfig(config)) {
        return false;
    }
    if (!config.textureName.empty()) {
        _frame = findFrame(config);
        if (_frame != nullptr) {
            _frame->retain();
        }
    }
    return true;
}

void ParticleSystemQuad::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    const std::vector<Particle>& particles = getParticles();
    if (particles.empty()) {
        return;
    }
    const bool freeParticles = getConfig().freeParticles;
    // A free particle's birthPlace is in world space. Taking it into node space here and back in
    // corner() cancels the emitter's movement, while the offset p.pos still gets the node's scale
    // and rotation.
    const AffineTransform worldToNode =
        freeParticles ? nodeToWorld.inverse() : AffineTransform::IDENTITY;
    const UvRect uv = _frame != nullptr ? _frame->getUvRect() : UvRect();
    const Color4B tint = getDisplayedColor4B();
    _quads.resize(particles.size());
    for (size_t i = 0; i < particles.size(); ++i) {
        const Particle& p = particles[i];
        const Vec2 centre = freeParticles ? worldToNode.apply(p.birthPlace) + p.pos : p.pos;
        const float half = p.size * 0.5f;
        // The minus makes positive rotation clockwise: at 90 degrees across is (0, -half) and up
        // is (half, 0).
        const float radians = -p.rotation * kPi / 180.f;
        const Vec2 across = Vec2(std::cos(radians), std::sin(radians)) * half;
        const Vec2 up(-across.y, across.x);
        const Color4B color(channel(p.color.r, tint.r), channel(p.color.g, tint.g),
                            channel(p.color.b, tint.b), channel(p.color.a, tint.a));
        auto corner = [&](const Vec2& local, float u, float v) {
            const Vec2 world = nodeToWorld.apply(local);
            Vertex vertex;
            vertex.x = world.x;
            vertex.y = world.y;
            vertex.u = u;
            vertex.v = v;
            vertex.color = color;
            return vertex;
        };
        Quad& q = _quads[i];
        q.bl = corner(centre - across - up, uv.left, uv.bottom);
        q.br = corner(centre + across - up, uv.right, uv.bottom);
        q.tl = corner(centre - across + up, uv.left, uv.top);
        q.tr = corner(centre + across + up, uv.right, uv.top);
    }
    renderer->drawQuads(_frame != nullptr ? _frame->getTexture() : nullptr, _quads.data(),
                        static_cast<int>(_quads.size()),
                        getConfig().blendAdditive ? BlendMode::Additive : BlendMode::Alpha);
}

}  // namespace qz
