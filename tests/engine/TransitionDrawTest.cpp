/*
 * Runs a one-second fade between two plain coloured scenes and samples the recorded quads before
 * the middle, after it and past the end. While the fade runs, a frame holds two quads, the scene's
 * colour and the black cover over it; afterwards only the new scene's quad is left.
 */
#include "RenderTestSupport.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/TransitionFade.h"

namespace qz {
namespace {

class TransitionDrawTest : public RenderFixture {
  protected:
    static Scene* sceneOfColor(const Color4B& color) {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(color));
        return scene;
    }

    // The colour of the first quad drawn this frame and the alpha of the black cover on top.
    std::pair<Color4B, int> frame() {
        const auto& quads = recorder().getQuads();
        EXPECT_EQ(quads.size(), 2u);
        if (quads.size() != 2u) {
            // An alpha of -1 is far from any expected cover, so the caller's check fails without
            // reading a missing quad.
            return {Color4B::BLACK, -1};
        }
        return {quads[0].bl.color, quads[1].bl.color.a};
    }
};

TEST_F(TransitionDrawTest, FadeDarkensTheOldSceneThenLightensTheNewOne) {
    const Color4B red(255, 0, 0, 255);
    const Color4B blue(0, 0, 255, 255);
    runner.runScene(sceneOfColor(red));
    Director::getInstance()->replaceScene(TransitionFade::create(1.0f, sceneOfColor(blue)));

    runner.runFor(0.25f);
    auto [early, earlyCover] = frame();
    EXPECT_EQ(early, red);
    // The cover goes from 0 to 255 in the first half second and back in the second, so it is near
    // 127.5 at both 0.25 and 0.75 seconds. One frame changes it by about 8.5, which the tolerance
    // of 10 allows for.
    EXPECT_NEAR(earlyCover, 128, 10);

    runner.runFor(0.5f);
    auto [late, lateCover] = frame();
    EXPECT_EQ(late, blue);
    EXPECT_NEAR(lateCover, 128, 10);

    runner.runFor(0.5f);
    ASSERT_EQ(recorder().getQuads().size(), 1u);
    EXPECT_EQ(recorder().getQuads()[0].bl.color, blue);
}

}  // namespace
}  // namespace qz
