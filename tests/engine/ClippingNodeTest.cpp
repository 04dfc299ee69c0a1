/*
 * Checks clipping by looking at the commands a headless renderer records, not at pixels. Each
 * marker quad carries an id in its colour, and frameLog flattens a recorded frame into short
 * strings, so nesting and order can be compared as one list. Other tests read the recorded quads
 * and thresholds directly, and the last one follows the enter and exit hooks of the stencil node.
 */
#include "RenderTestSupport.h"

#include <string>
#include <vector>

#include "NodeHookRecorder.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"

namespace qz {
namespace {

using Op = HeadlessRenderer::Op;

class ClippingNodeTest : public RenderFixture {};

// A 1 x 1 solid quad whose red channel names it in the recording.
LayerColor* marker(uint8_t id) {
    return LayerColor::create(Color4B(id, 0, 0, 255), 1, 1);
}

// The frame as text: "w1" (stencil write, depth 1), "t", "e", "end0", or a marker id.
std::vector<std::string> frameLog(const HeadlessRenderer& recorded) {
    std::vector<std::string> log;
    for (const auto& c : recorded.getCommands()) {
        const std::string depth = std::to_string(c.stencilDepth);
        switch (c.op) {
            case Op::DrawQuads:
                // Only the first quad of a draw command is logged, so several quads batched into
                // one command would show up as a single id.
                log.push_back(std::to_string(recorded.getQuads()[c.firstQuad].bl.color.r));
                break;
            case Op::StencilWrite:
                log.push_back("w" + depth);
                break;
            case Op::StencilTest:
                log.push_back("t" + depth);
                break;
            case Op::StencilErase:
                log.push_back("e" + depth);
                break;
            case Op::StencilEnd:
                log.push_back("end" + depth);
                break;
        }
    }
    return log;
}

TEST_F(ClippingNodeTest, ChildrenDrawBetweenStencilWriteAndEraseAndClippersNest) {
    ClippingNode* outer = ClippingNode::create(marker(1));
    outer->addChild(marker(2));
    ClippingNode* inner = ClippingNode::create(marker(3));
    inner->addChild(marker(4));
    outer->addChild(inner);
    // A stencil is drawn twice, once to write its mark and once to erase it, so 1 and 3 each
    // appear twice. The inner clipper works at depth 2 and closes with end1, which leaves the
    // outer clip in force. The outer one then erases itself and closes with end0.
    const std::vector<std::string> expected = {"w1", "1",  "t1", "2",    "w2", "3", "t2",
                                               "4",  "e2", "3",  "end1", "e1", "1", "end0"};
    EXPECT_EQ(frameLog(drawFrame(outer)), expected);
}

TEST_F(ClippingNodeTest, WithoutAStencilChildrenDrawUnclipped) {
    ClippingNode* clipper = ClippingNode::create();
    clipper->addChild(marker(5));
    EXPECT_EQ(frameLog(drawFrame(clipper)), std::vector<std::string>{"5"});
}

TEST_F(ClippingNodeTest, TheStencilIsDrawnInTheClippersSpace) {
    ClippingNode* clipper = ClippingNode::create(LayerColor::create(Color4B::WHITE, 10, 10));
    clipper->setPosition(100, 50);
    const HeadlessRenderer& recorded = drawFrame(clipper);
    // The clipper has no children, so the two quads are the write and erase passes of the stencil.
    // Its 10 x 10 square at (100, 50) must reach up to y = 60.
    ASSERT_EQ(recorded.getQuads().size(), 2u);
    EXPECT_EQ(recorded.getQuads()[0].bl.x, 100.f);
    EXPECT_EQ(recorded.getQuads()[0].tr.y, 60.f);
}

TEST_F(ClippingNodeTest, AThresholdOfOneMarksWholeQuadsALowerOneOnlyDenserPixels) {
    ClippingNode* clipper = ClippingNode::create(marker(1));
    EXPECT_EQ(clipper->getAlphaThreshold(), 1.f);
    // The first command of the frame is the stencil write. Alpha is never below zero, so a
    // negative threshold lets even fully transparent pixels count.
    const float whole = drawFrame(clipper).getCommands().front().alphaThreshold;
    EXPECT_LT(whole, 0.f);

    ClippingNode* alphaClipper = ClippingNode::create(marker(1));
    alphaClipper->setAlphaThreshold(0.05f);
    EXPECT_EQ(drawFrame(alphaClipper).getCommands().front().alphaThreshold, 0.05f);
}

TEST_F(ClippingNodeTest, TheStencilEntersAndExitsWithTheClipper) {
    std::vector<std::string> log;
    ClippingNode* clipper = ClippingNode::create(NodeHookRecorder<Node>::create("first", &log));
    Scene* scene = Scene::create();
    scene->addChild(clipper);
    runner.runScene(scene);
    // The clipper is already running, so the old stencil exits before the new one enters. The old
    // one gets no cleanup here, while removing the clipper below does clean up the new one.
    clipper->setStencil(NodeHookRecorder<Node>::create("second", &log));
    clipper->removeFromParent();
    const std::vector<std::string> expected = {"first.enter",    "first.entered", "first.leaving",
                                               "first.exit",     "second.enter",  "second.entered",
                                               "second.leaving", "second.exit",   "second.cleanup"};
    EXPECT_EQ(log, expected);
}

}  // namespace
}  // namespace qz
