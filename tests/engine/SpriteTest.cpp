/*
 * Draws sprites through the headless renderer and checks the quads it records: where the corners
 * land, which part of the texture they show, and the blend and tint they carry. Tests hand a root
 * node to drawnQuad, which draws one frame and returns its only quad. Placement cases run from a
 * table, one test for each row, while the other tests use single sprites and cover missing
 * pictures too.
 */
#include "RenderTestSupport.h"

#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace qz {
namespace {

class SpriteTest : public RenderFixture {
  protected:
    // The single quad the frame drew; fails the test when there is not exactly one.
    Quad drawnQuad(Node* root) {
        const HeadlessRenderer& recorded = drawFrame(root);
        EXPECT_EQ(recorded.getQuads().size(), 1u);
        // The size check above does not stop the test, so an empty quad stands in here rather than
        // an index past the end.
        return recorded.getQuads().empty() ? Quad() : recorded.getQuads()[0];
    }
};

struct Placement {
    const char* name;
    Vec2 parentPosition;
    float parentScale;
    Vec2 position;
    Vec2 anchor;
    float scale;
    float rotation;
    // bl, br, tl, tr
    Vec2 corners[4];
};

// Makes a failing case print its name instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Placement& p) {
    return out << p.name;
}

class SpritePlacementTest : public SpriteTest, public ::testing::WithParamInterface<Placement> {};

// The sprite is 40 x 20.
const Placement placements[] = {
    {"CentredByDefault",
     {0, 0},
     1,
     {100, 200},
     {0.5f, 0.5f},
     1,
     0,
     {{80, 190}, {120, 190}, {80, 210}, {120, 210}}},
    {"CornerAnchorScaled",
     {0, 0},
     1,
     {10, 10},
     {0, 0},
     2,
     0,
     {{10, 10}, {90, 10}, {10, 50}, {90, 50}}},
    {"TurnedClockwise",
     {0, 0},
     1,
     {0, 0},
     {0.5f, 0.5f},
     1,
     90,
     {{-10, 20}, {-10, -20}, {10, 20}, {10, -20}}},
    {"InsideAScaledParent",
     {50, 0},
     2,
     {10, 0},
     {0, 0},
     1,
     0,
     {{70, 0}, {150, 0}, {70, 40}, {150, 40}}},
};

// In InsideAScaledParent, the parent's scale applies to the offset and the size: the left edge is
// 50 + 2 * 10 = 70 and the right edge 70 + 2 * 40 = 150. In TurnedClockwise, a corner (x, y) goes
// to (y, -x), so bl moves from (-20, -10) to (-10, 20).
TEST_P(SpritePlacementTest, QuadCornersFollowPositionAnchorScaleAndRotation) {
    const Placement& p = GetParam();
    Node* parent = Node::create();
    parent->setPosition(p.parentPosition);
    parent->setScale(p.parentScale);
    Sprite* sprite = Sprite::createWithTexture(blankTexture(40, 20));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(40, 20));
    // Rows that use the default anchor leave it unset, so they also prove what the default is.
    if (p.anchor != sprite->getAnchorPoint()) {
        sprite->setAnchorPoint(p.anchor);
    }
    sprite->setPosition(p.position);
    sprite->setScale(p.scale);
    sprite->setRotation(p.rotation);
    parent->addChild(sprite);
    const Quad quad = drawnQuad(parent);
    // Same order as Placement::corners, since both are read with one index.
    const Vertex* drawn[] = {&quad.bl, &quad.br, &quad.tl, &quad.tr};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(drawn[i]->x, p.corners[i].x, 1e-3f) << "corner " << i;
        EXPECT_NEAR(drawn[i]->y, p.corners[i].y, 1e-3f) << "corner " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Placements, SpritePlacementTest, ::testing::ValuesIn(placements),
                         [](const ::testing::TestParamInfo<Placement>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(SpriteTest, FlipsSwapTextureCoordinatesAndBlendAndTintReachTheRenderer) {
    Texture2D* texture = blankTexture(64, 32);
    SpriteFrame* frame = SpriteFrame::create(texture, Rect(16, 8, 32, 16), Size(32, 16));
    ASSERT_NE(frame, nullptr);
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    sprite->setFlippedX(true);
    sprite->setBlendMode(BlendMode::Additive);
    sprite->setColor(Color3B(255, 0, 0));
    sprite->setOpacity(100);
    const Quad quad = drawnQuad(sprite);
    // The frame covers x 16 to 48 of 64 and y 8 to 24 of 32, so u and v both run from 0.25 to
    // 0.75. The flip puts the larger u on the left; v stays, with its smaller value at the top.
    EXPECT_FLOAT_EQ(quad.bl.u, 0.75f);
    EXPECT_FLOAT_EQ(quad.br.u, 0.25f);
    EXPECT_FLOAT_EQ(quad.tl.v, 0.25f);
    EXPECT_FLOAT_EQ(quad.bl.v, 0.75f);
    EXPECT_EQ(quad.tr.color, Color4B(255, 0, 0, 100));
    const auto& command = recorder().getCommands().front();
    EXPECT_EQ(command.texture, texture);
    EXPECT_EQ(command.blend, BlendMode::Additive);
}

TEST_F(SpriteTest, UnknownImagesAndFramesGiveNoSprite) {
    EXPECT_EQ(Sprite::create(renderFixture("no-such-image.png")), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no-such-frame.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    Sprite* sprite = Sprite::create(renderFixture("sheet.png"));
    ASSERT_NE(sprite, nullptr);
    // A failed change must leave the old picture in place, which the unchanged size shows.
    EXPECT_FALSE(sprite->setSpriteFrame("no-such-frame.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(64, 32));
}

TEST_F(SpriteTest, ASpriteWithoutAPictureDrawsNothing) {
    EXPECT_TRUE(drawFrame(Sprite::create()).getQuads().empty());
}

}  // namespace
}  // namespace qz
