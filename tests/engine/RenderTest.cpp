/*
 * Draws small node trees for one frame and checks what the headless renderer recorded, with no
 * pixels involved. Several tests build one-pixel quads whose red channel serves as an id and
 * compare those ids in draw order. The last two drive the director directly and count the frames
 * that reach a renderer.
 */
#include "RenderTestSupport.h"

#include <string>
#include <vector>

#include "engine/scene/LayerColor.h"

namespace qz {
namespace {

using Op = HeadlessRenderer::Op;

class RenderTest : public RenderFixture {};

// A 1 x 1 solid quad whose red channel names it in the recording.
LayerColor* marker(uint8_t id) {
    return LayerColor::create(Color4B(id, 0, 0, 255), 1, 1);
}

// Walks the commands, not the quad list, so the ids come out in draw order. Only the first quad of
// a command is read, so this relies on each marker having a command of its own.
std::vector<int> drawnMarkers(const HeadlessRenderer& recorded) {
    std::vector<int> ids;
    for (const auto& command : recorded.getCommands()) {
        if (command.op == Op::DrawQuads) {
            ids.push_back(recorded.getQuads()[command.firstQuad].bl.color.r);
        }
    }
    return ids;
}

TEST_F(RenderTest, ChildrenBelowZeroDrawBeforeTheirParentTheRestAfter) {
    LayerColor* parent = marker(10);
    // By z the children sort to -2, -1, 0, 1, 1, with the parent drawn between -1 and 0. Markers 3
    // and 4 share z 1, so the order of adding decides.
    parent->addChild(marker(3), 1);
    parent->addChild(marker(1), -1);
    parent->addChild(marker(2), 0);
    parent->addChild(marker(0), -2);
    parent->addChild(marker(4), 1);
    EXPECT_EQ(drawnMarkers(drawFrame(parent)), (std::vector<int>{0, 1, 10, 2, 3, 4}));
}

TEST_F(RenderTest, InvisibleSubtreesAreSkipped) {
    LayerColor* root = marker(1);
    LayerColor* hidden = marker(2);
    hidden->addChild(marker(3));
    // Marker 3 stays visible itself and drops out only because its parent is hidden.
    hidden->setVisible(false);
    root->addChild(hidden);
    root->addChild(marker(4));
    EXPECT_EQ(drawnMarkers(drawFrame(root)), (std::vector<int>{1, 4}));
}

TEST_F(RenderTest, OpacityAndColourCascadeIntoQuadColours) {
    LayerColor* parent = LayerColor::create(Color4B(255, 255, 255, 128), 10, 10);
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(255, 0, 255));
    LayerColor* child = LayerColor::create(Color4B(255, 255, 0, 255), 10, 10);
    parent->addChild(child);
    const HeadlessRenderer& recorded = drawFrame(parent);
    ASSERT_EQ(recorded.getQuads().size(), 2u);
    EXPECT_EQ(recorded.getQuads()[0].tr.color, Color4B(255, 0, 255, 128));
    // Each channel is scaled by the parent's: green 255 under 0 gives 0, and alpha 255 under 128
    // gives 128.
    EXPECT_EQ(recorded.getQuads()[1].tr.color, Color4B(255, 0, 0, 128));
}

TEST_F(RenderTest, DirectorDrawsTheSceneItSwitchedToThatFrameAndNothingWhileStopped) {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    scene->addChild(marker(7));
    director->runWithScene(scene);
    const unsigned before = recorder().getFrameCount();
    runner.step();
    EXPECT_EQ(recorder().getFrameCount(), before + 1);
    EXPECT_EQ(drawnMarkers(recorder()), std::vector<int>{7});
    EXPECT_EQ(recorder().getClearColor(), Color4B::BLACK);

    director->stopAnimation();
    runner.step(3);
    EXPECT_EQ(recorder().getFrameCount(), before + 1);
    director->startAnimation();
    runner.step();
    EXPECT_EQ(recorder().getFrameCount(), before + 2);
}

TEST_F(RenderTest, SettingARendererRoutesFramesToItUntilReset) {
    HeadlessRenderer other;
    Director* director = Director::getInstance();
    director->setRenderer(&other);
    EXPECT_EQ(director->getRenderer(), &other);
    runner.step();
    EXPECT_EQ(other.getFrameCount(), 1u);
    // The director holds the address of a local, so it must let go of it before the test body ends
    // and TearDown uses the director again.
    director->setRenderer(nullptr);
    EXPECT_NE(director->getRenderer(), &other);
    runner.step();
    EXPECT_EQ(other.getFrameCount(), 1u);
}

}  // namespace
}  // namespace qz
