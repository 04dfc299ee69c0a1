/*
 * Pins down object lifetime by letting a probe set a flag when it is destroyed, then stepping the
 * headless runner so that a frame's end gives up autoreleased references.
 */
#include <gtest/gtest.h>

#include "backend/headless/HeadlessRunner.h"
#include "engine/base/Ref.h"

namespace qz {
namespace {

class Probe : public Ref {
  public:
    explicit Probe(bool* destroyed) : _destroyed(destroyed) {}
    ~Probe() override { *_destroyed = true; }

  private:
    bool* _destroyed;
};

TEST(RefTest, AutoreleasedObjectLivesUntilTheFrameEnds) {
    HeadlessRunner runner;
    bool destroyed = false;
    auto* probe = new Probe(&destroyed);
    probe->autorelease();
    EXPECT_FALSE(destroyed);
    runner.step();
    EXPECT_TRUE(destroyed);
}

TEST(RefTest, RetainedObjectSurvivesTheFrameWithOneReferenceLeft) {
    HeadlessRunner runner;
    bool destroyed = false;
    auto* probe = new Probe(&destroyed);
    probe->autorelease();
    // The count becomes 2: the creating reference, which the frame's end gives up, and this one,
    // which lasts until the release below.
    probe->retain();
    EXPECT_EQ(probe->getReferenceCount(), 2u);
    runner.step();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(probe->getReferenceCount(), 1u);
    probe->release();
    EXPECT_TRUE(destroyed);
}

}  // namespace
}  // namespace qz
