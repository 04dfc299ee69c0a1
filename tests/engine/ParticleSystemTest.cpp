/*
 * Loads particle files written to a temporary folder and checks the running system mostly by its
 * particle count: emission rate, maximum, lifetimes, duration, restart and self-removal, then
 * drawing and the refusal of bad files. The text helpers build on each other, entry() for one
 * pair, emitter() for a usable set and plist() for the whole file, which load() writes out and
 * hands to ParticleSystemQuad::create(). run() then puts the system in a scene, and later runner
 * calls advance it.
 */
#include "RenderTestSupport.h"

#include <ostream>
#include <string>

#include "core/GameRandom.h"
#include "core/Math.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/SpriteFrame.h"

namespace qz {
namespace {

// A particle file holding `entries` (key/value XML) inside its top-level dict.
std::string plist(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<plist version=\"1.0\"><dict>" +
           entries + "</dict></plist>\n";
}

std::string entry(const std::string& key, float value) {
    return "<key>" + key + "</key><real>" + std::to_string(value) + "</real>";
}

// A duration of -1 emits without end, whereas -5 is refused further down. The default maximum of
// 200 is more than the tests relying on it let live at once, so it does not shape their counts.
std::string emitter(float rate, float life, float duration, int maxParticles = 200) {
    return entry("maxParticles", static_cast<float>(maxParticles)) + entry("emissionRate", rate) +
           entry("particleLifespan", life) + entry("duration", duration) + entry("speed", 50) +
           entry("startParticleSize", 8) + entry("startColorAlpha", 1) +
           entry("finishColorAlpha", 0);
}

class ParticleSystemTest : public RenderFixture {
  protected:
    ParticleSystemQuad* load(const std::string& entries, const std::string& name = "p.plist") {
        return ParticleSystemQuad::create(writeTemp(name, plist(entries)));
    }

    // Runs the system in a scene under a holder node and returns the holder.
    Node* run(ParticleSystem* system) {
        Node* holder = Node::create();
        holder->addChild(system);
        drawFrame(holder);
        return holder;
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRate) {
    ParticleSystemQuad* system = load(emitter(10, 5, -1));
    ASSERT_NE(system, nullptr);
    run(system);
    // Ten a second for one and then two seconds gives 10 and 20; with a life of 5 seconds nothing
    // has died yet, so the count equals the births.
    runner.runFor(1.f);
    EXPECT_EQ(system->getParticleCount(), 10);
    runner.runFor(1.f);
    EXPECT_EQ(system->getParticleCount(), 20);
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleSystemTest, NeverHoldsMoreThanItsMaximum) {
    ParticleSystemQuad* system = load(emitter(100, 5, -1, 12));
    ASSERT_NE(system, nullptr);
    run(system);
    runner.runFor(1.f);
    EXPECT_EQ(system->getParticleCount(), 12);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLife) {
    // Emission stops after 0.1 s; the last particle is born then and lives 0.5 s.
    ParticleSystemQuad* system = load(emitter(60, 0.5f, 0.1f));
    ASSERT_NE(system, nullptr);
    run(system);
    runner.step(6);
    EXPECT_FALSE(system->isActive());
    const int born = system->getParticleCount();
    EXPECT_GE(born, 5);
    // At about 33 frames, or 0.55 s, the first particles have passed their 0.5 s and the last
    // ones, born near 0.1 s, have not. Six more frames pass 0.6 s and empty the system.
    runner.step(27);
    EXPECT_GT(system->getParticleCount(), 0);
    EXPECT_LT(system->getParticleCount(), born);
    runner.step(6);
    EXPECT_EQ(system->getParticleCount(), 0);
}

TEST_F(ParticleSystemTest, RemovesItselfWhenFinishedOnlyWhenAsked) {
    for (const bool autoRemove : {true, false}) {
        ParticleSystemQuad* system = load(emitter(30, 0.3f, 0.2f));
        ASSERT_NE(system, nullptr);
        system->setAutoRemoveOnFinish(autoRemove);
        // Later checks go through the holder, because a system that removed itself may no longer
        // exist.
        Node* holder = run(system);
        // Emission for 0.2 s plus a life of 0.3 s ends at 0.5 s, so 0.4 s is before the finish and
        // 0.7 s after it.
        runner.runFor(0.4f);
        EXPECT_EQ(holder->getChildrenCount(), 1) << "still playing, autoRemove " << autoRemove;
        runner.runFor(0.3f);
        EXPECT_EQ(holder->getChildrenCount(), autoRemove ? 0 : 1) << "autoRemove " << autoRemove;
    }
}

TEST_F(ParticleSystemTest, StopAndResetStartTheDurationAgain) {
    ParticleSystemQuad* system = load(emitter(60, 0.2f, 0.5f));
    ASSERT_NE(system, nullptr);
    run(system);
    system->stopSystem();
    runner.runFor(0.5f);
    EXPECT_EQ(system->getParticleCount(), 0);
    system->resetSystem();
    runner.step(3);
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 3);
}

TEST_F(ParticleSystemTest, SameFramesGiveSameParticlesAndLeaveTheGameRandomAlone) {
    const std::string entries = emitter(30, 1, -1) + entry("angleVariance", 180) +
                                entry("speedVariance", 40) + entry("sourcePositionVariancex", 20);
    // Takes the number that seed 42 yields first, then seeds again. If the particles drew from the
    // game's generator, the later next() would return a different place in the sequence than
    // expected.
    Math::seed(42);
    const int expected = GameRandom::next();
    Math::seed(42);
    ParticleSystemQuad* a = load(entries, "a.plist");
    ParticleSystemQuad* b = load(entries, "b.plist");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    Node* holder = Node::create();
    holder->addChild(a);
    holder->addChild(b);
    drawFrame(holder);
    runner.runFor(0.5f);
    EXPECT_EQ(GameRandom::next(), expected);
    ASSERT_EQ(a->getParticleCount(), b->getParticleCount());
    ASSERT_GT(a->getParticleCount(), 0);
    // Both systems hold the same settings and saw the same frames, so even with wide variances
    // particle 3 must be in the same place. About 15 are alive after half a second, so index 3
    // exists.
    EXPECT_EQ(a->getParticles()[3].pos, b->getParticles()[3].pos);
}

TEST_F(ParticleSystemTest, DrawsOneQuadPerLiveParticleWithItsTextureAndBlend) {
    copyToTemp("sheet.png");
    const std::string entries = emitter(30, 5, -1) + "<key>blendAdditive</key><true/>" +
                                "<key>textureFileName</key><string>sheet.png</string>";
    ParticleSystemQuad* system = load(entries);
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getParticleFrame(), nullptr);
    run(system);
    runner.runFor(0.2f);
    const HeadlessRenderer& recorded = recorder();
    ASSERT_EQ(recorded.getCommands().size(), 1u);
    EXPECT_EQ(recorded.getCommands()[0].quadCount, system->getParticleCount());
    EXPECT_EQ(recorded.getCommands()[0].blend, BlendMode::Additive);
    EXPECT_EQ(recorded.getCommands()[0].texture, system->getParticleFrame()->getTexture());
}

struct BadFile {
    const char* name;
    std::string text;
    // What the message on stderr must mention.
    const char* mentions;
};

// GoogleTest prints parameters through this, so a failure shows the case name instead of raw
// bytes.
std::ostream& operator<<(std::ostream& out, const BadFile& b) {
    return out << b.name;
}

class ParticleSystemBadFileTest : public ParticleSystemTest,
                                  public ::testing::WithParamInterface<BadFile> {};

TEST_P(ParticleSystemBadFileTest, GivesNullWithAMessage) {
    const BadFile& bad = GetParam();
    const std::string path = writeTemp("bad.plist", bad.text);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ParticleSystemQuad::create(path), nullptr);
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find(path), std::string::npos) << message;
    EXPECT_NE(message.find(bad.mentions), std::string::npos) << message;
}

// Cases built from emitter() change one thing in an otherwise usable file, which ties the message
// to that fault. CutShort keeps 80 characters: 39 for the first line, 27 for the opening tags and
// 14 that stop inside the key maxParticles. 1e39 lies above the largest float, about 3.4e38,
// though a double holds it.
const BadFile badFiles[] = {
    {"NotAPropertyList", "maxParticles = 10", "property list"},
    {"CutShort", plist(emitter(10, 1, -1)).substr(0, 80), "the file ends before </key> at line 2"},
    {"NoMaximum", plist(entry("particleLifespan", 1)), "maxParticles"},
    {"MaximumIsText", plist("<key>maxParticles</key><string>ten</string>"), "maxParticles"},
    {"RadiusEmitter", plist(emitter(10, 1, -1) + entry("emitterType", 1)), "emitterType"},
    {"NegativeDuration", plist(emitter(10, 1, -5)), "duration"},
    {"NegativeLife", plist(emitter(10, -1, 1)), "particleLifespan"},
    {"NegativeRate", plist(emitter(-3, 1, 1)), "emissionRate"},
    {"MaximumBeyondAnyBuffer",
     plist(entry("particleLifespan", 1) + "<key>maxParticles</key><integer>604294967296</integer>"),
     "maxParticles"},
    {"NumberBeyondAFloat", plist(emitter(10, 1, -1) + "<key>gravityy</key><real>1e39</real>"),
     "gravityy"},
};

INSTANTIATE_TEST_SUITE_P(Files, ParticleSystemBadFileTest, ::testing::ValuesIn(badFiles),
                         [](const ::testing::TestParamInfo<BadFile>& param) {
                             // GoogleTest accepts letters, digits and underscores in these names
                             // and needs them unique, which limits what name can be.
                             return std::string(param.param.name);
                         });

TEST_F(ParticleSystemTest, MissingFileGivesNullWithAMessage) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ParticleSystemQuad::create("no/such/particles.plist"), nullptr);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("no/such/particles.plist"),
              std::string::npos);
}

}  // namespace
}  // namespace qz
