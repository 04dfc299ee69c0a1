// A window scene for the window tests: a red layer clipped to a square, a bitmap-font label and
// two touch targets that turn green when a touch begins on them. Takes the window options
// (--screenshot, --after, --touch) and prints the window's title.
#include <cstdio>
#include <string>

#include "backend/sdl/SdlRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/platform/RunOptions.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace {

// Where the window tests look; keep in step with WindowDemoTest.cpp.
const qz::Color4B BACKGROUND(20, 30, 60, 255);
// Covers x 100 to 300 and y 700 to 900 in design points.
const qz::Rect CLIP(100.f, 700.f, 200.f, 200.f);
const qz::Vec2 LABEL_CENTRE(360.f, 400.f);
// The areas span x 440 to 600 and x 80 to 240, so no touch can fall on both.
const qz::Rect TARGETS[] = {qz::Rect(440.f, 60.f, 160.f, 160.f),
                            qz::Rect(80.f, 60.f, 160.f, 160.f)};

// Builds a grey layer over `area` and a listener, tied to the layer in the scene graph, that turns
// it green. The caller still has to add the layer to the scene.
qz::LayerColor* touchTarget(const qz::Rect& area) {
    qz::LayerColor* target =
        qz::LayerColor::create(qz::Color4B(128, 128, 128, 255), area.size.width, area.size.height);
    target->setPosition(area.origin);
    auto* listener = qz::EventListenerTouchOneByOne::create();
    // The lambda keeps the plain `target` pointer, so it must not be called once the layer is
    // gone.
    listener->onTouchBegan = [target](qz::Touch* touch, qz::Event*) {
        // In the layer's own space its rectangle starts at (0, 0): a touch at (500, 100) on the
        // first target becomes (60, 40), which lies inside 160 x 160.
        const qz::Vec2 local = target->convertToNodeSpace(touch->getLocation());
        const qz::Size size = target->getContentSize();
        if (!qz::Rect(0.f, 0.f, size.width, size.height).containsPoint(local)) {
            // False tells the dispatcher that this target does not take the touch, and its colour
            // stays grey.
            return false;
        }
        target->setColor(qz::Color3B::GREEN);
        return true;
    };
    qz::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, target);
    return target;
}

// Prints the title and builds the scene when the application is launched. The runner is held by
// reference, so it has to outlive the demo.
class WindowDemo : public qz::Application {
  public:
    explicit WindowDemo(const qz::SdlRunner& runner) : _runner(runner) {}

    bool applicationDidFinishLaunching() override {
        std::printf("window title: %s\n", _runner.getWindowTitle().c_str());
        // Output to a file or pipe is buffered, so without the flush the title would be lost if
        // the program were killed later.
        std::fflush(stdout);
        qz::Director* director = qz::Director::getInstance();
        // EXACT_FIT stretches each axis on its own, so a design point keeps its share of the
        // window whatever the window's shape: (360, 600) is the centre.
        director->setDesignResolutionSize(720, 1200, qz::ResolutionPolicy::EXACT_FIT);
        qz::Scene* scene = qz::Scene::create();
        scene->addChild(qz::LayerColor::create(BACKGROUND));

        // Only the stencil has the size of the square. The red layer is given none, so the edges
        // of the red area in a screenshot come from the clipping.
        qz::LayerColor* stencil =
            qz::LayerColor::create(qz::Color4B::WHITE, CLIP.size.width, CLIP.size.height);
        stencil->setPosition(CLIP.origin);
        qz::ClippingNode* clip = qz::ClippingNode::create(stencil);
        clip->addChild(qz::LayerColor::create(qz::Color4B(255, 0, 0, 255)));
        scene->addChild(clip);

        qz::Label* label =
            qz::Label::createWithBMFont(QZ_WINDOW_FIXTURE_DIR "/block_font.fnt", "QZ");
        // A font that cannot be loaded fails the launch before any scene runs.
        if (label == nullptr) {
            return false;
        }
        // At this scale an 8 x 8 glyph covers 32 x 32 design points.
        label->setScale(4.f);
        label->setPosition(LABEL_CENTRE);
        scene->addChild(label);

        for (const qz::Rect& area : TARGETS) {
            scene->addChild(touchTarget(area));
        }
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

  private:
    const qz::SdlRunner& _runner;
};

}  // namespace

// All arguments are read before the runner is made, and one that the window options do not take
// ends the program with 2. `runner` is declared before `demo`, so it is destroyed after it, as the
// reference in `demo` needs.
int main(int argc, char** argv) {
    qz::RunOptions options;
    for (int i = 1; i < argc; ++i) {
        if (options.parse(argc, argv, i) != qz::RunOptions::Parse::TAKEN) {
            std::fprintf(stderr, "usage: quenzel_window_demo [window options]\n%s",
                         qz::RunOptions::usage());
            return 2;
        }
    }
    qz::SdlRunner runner;
    WindowDemo demo(runner);
    return runner.run(&demo, options);
}
