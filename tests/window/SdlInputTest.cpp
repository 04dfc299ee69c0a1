/*
 * Builds SDL mouse, finger and key events by hand and checks which engine touches and key releases
 * come out of them. Each event goes through SdlInput into the director's event dispatcher, whose
 * listeners on the running scene write text lines to a log, and a test compares that log as a
 * whole, so order and unwanted extras count as much as content. The last test leaves SdlInput out
 * and lets a TapSchedule drive the same dispatcher, frame by frame.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/headless/HeadlessRunner.h"
#include "backend/sdl/SdlInput.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/platform/TapSchedule.h"
#include "engine/scene/Scene.h"

namespace qz {
namespace {

// The design area is 1.5 times the window on both axes, so window x 240 becomes design x 360. The
// expected numbers below rest on this ratio.
const Size DESIGN(720.f, 1200.f);
constexpr int WINDOW_WIDTH = 480;
constexpr int WINDOW_HEIGHT = 800;

// Records what reaches the running scene as "<phase> <id> <x>,<y>" and "key <code>".
class SdlInputTest : public ::testing::Test {
  protected:
    // The scene must be running before the listeners are added, because they are attached to
    // whatever scene the director then reports.
    void SetUp() override {
        Director::getInstance()->setDesignResolutionSize(DESIGN.width, DESIGN.height);
        runner.runScene(Scene::create());
        Scene* scene = Director::getInstance()->getRunningScene();
        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](Touch* touch, Event*) {
            record("began", touch);
            return true;
        };
        touches->onTouchMoved = [this](Touch* touch, Event*) { record("moved", touch); };
        touches->onTouchEnded = [this](Touch* touch, Event*) { record("ended", touch); };
        dispatcher()->addEventListenerWithSceneGraphPriority(touches, scene);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event*) {
            log.push_back("key " + std::to_string(static_cast<int>(code)));
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    }

    EventDispatcher* dispatcher() const { return Director::getInstance()->getEventDispatcher(); }

    void record(const char* phase, Touch* touch) {
        // The casts drop fractions, so a position slightly below a whole number would be logged
        // one lower; the tests use points that land on whole design units.
        log.push_back(std::string(phase) + " " + std::to_string(touch->getID()) + " " +
                      std::to_string(static_cast<int>(touch->getLocation().x)) + "," +
                      std::to_string(static_cast<int>(touch->getLocation().y)));
    }

    void feed(const SDL_Event& event) {
        input.handle(event, WINDOW_WIDTH, WINDOW_HEIGHT, DESIGN, dispatcher());
    }

    // Coordinates are window pixels with y down. The default `which` of 0 stands for an ordinary
    // mouse, while SDL_TOUCH_MOUSEID is SDL's mark for mouse events it makes up from a finger.
    static SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.which = which;
        event.button.x = x;
        event.button.y = y;
        return event;
    }

    static SDL_Event mouseMotion(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        return event;
    }

    // Finger positions are fractions of the window from 0 to 1, unlike the mouse's pixels: x 0.25
    // is a quarter of the width, design x 180.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }

    static SDL_Event keyUp(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYUP;
        event.key.keysym.sym = key;
        return event;
    }

    HeadlessRunner runner;
    // GoogleTest builds a new fixture for each test, so no held button or finger id carries over
    // from one to the next.
    SdlInput input;
    std::vector<std::string> log;
};

// The last point shows the flip: window y 600 scales to 900, and 1200 - 900 gives 300. The centre
// alone could not show it, as it maps to itself either way up.
TEST_F(SdlInputTest, WindowPointsStretchOverTheDesignAreaWithYUp) {
    struct Case {
        float x, y;
        Vec2 design;
    };
    const Case cases[] = {
        {0.f, 0.f, Vec2(0.f, 1200.f)},
        {480.f, 800.f, Vec2(720.f, 0.f)},
        {240.f, 400.f, Vec2(360.f, 600.f)},
        {120.f, 600.f, Vec2(180.f, 300.f)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SdlInput::windowToDesign(c.x, c.y, WINDOW_WIDTH, WINDOW_HEIGHT, DESIGN), c.design)
            << c.x << "," << c.y;
    }
}

// Motion counts only while the button is held, so the first and last events leave no line. The
// release has its own position: window y 200 scales to 300, and 1200 - 300 gives 900.
TEST_F(SdlInputTest, LeftMouseButtonIsFingerZero) {
    feed(mouseMotion(10, 10));
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 240, 400));
    feed(mouseMotion(120, 600));
    feed(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 200));
    feed(mouseMotion(10, 10));
    EXPECT_EQ(log,
              (std::vector<std::string>{"began 0 360,600", "moved 0 180,300", "ended 0 180,900"}));
}

// With a touch screen SDL can report one finger both as a finger and as a mouse; accepting both
// would turn a single press into two touches.
TEST_F(SdlInputTest, OtherButtonsAndMiceMadeUpFromFingersAreNoTouches) {
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 240, 400));
    feed(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 240, 400));
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 240, 400, SDL_TOUCH_MOUSEID));
    feed(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 240, 400, SDL_TOUCH_MOUSEID));
    EXPECT_TRUE(log.empty());
}

// SDL's finger ids are arbitrary, so the engine sees small ones instead, leaving 0 to the mouse.
// Fingers 77 and 90 become 1 and 2; when 77 lifts, 1 is free again and goes to finger 12, while 90
// keeps 2 to its end.
TEST_F(SdlInputTest, FingersGetTheirOwnIdsFromOne) {
    feed(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    feed(finger(SDL_FINGERDOWN, 90, 0.25f, 0.75f));
    feed(finger(SDL_FINGERMOTION, 90, 0.5f, 0.75f));
    feed(finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
    feed(finger(SDL_FINGERDOWN, 12, 1.f, 1.f));
    feed(finger(SDL_FINGERUP, 90, 0.5f, 0.75f));
    feed(finger(SDL_FINGERUP, 12, 1.f, 1.f));
    EXPECT_EQ(log, (std::vector<std::string>{"began 1 360,600", "began 2 180,300",
                                             "moved 2 360,300", "ended 1 360,600", "began 1 720,0",
                                             "ended 2 360,300", "ended 1 720,0"}));
}

TEST_F(SdlInputTest, BackEscapeAndBackspaceReachKeyListeners) {
    feed(keyUp(SDLK_AC_BACK));
    feed(keyUp(SDLK_ESCAPE));
    feed(keyUp(SDLK_BACKSPACE));
    // A letter key leaves no line, so four releases give three entries.
    feed(keyUp(SDLK_a));
    auto key = [](EventKeyboard::KeyCode code) {
        return "key " + std::to_string(static_cast<int>(code));
    };
    // Escape is the desktop's back key.
    EXPECT_EQ(log, (std::vector<std::string>{key(EventKeyboard::KeyCode::KEY_BACK),
                                             key(EventKeyboard::KeyCode::KEY_BACK),
                                             key(EventKeyboard::KeyCode::KEY_BACKSPACE)}));
}

// Points are already in design units and arrive unscaled. The taps are added out of time order,
// yet the one due at 0.1 goes first. The one due at 0.5 has no frame of its own and starts at the
// next, 0.6, ending at 0.7. The drag due at 0.75 takes three frames: down at 0.8, moved at 0.9, up
// at 1.0.
TEST_F(SdlInputTest, ScheduledTapsGoDownAtTheirTimeAndUpOneFrameLater) {
    TapSchedule taps;
    taps.add(Vec2(100.f, 200.f), 0.5f);
    taps.add(Vec2(300.f, 400.f), 0.1f);
    taps.addDrag(Vec2(10.f, 20.f), Vec2(90.f, 20.f), 0.75f);
    for (float gameTime : {0.f, 0.1f, 0.2f, 0.3f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f}) {
        // These marks share the log with the touches, which pins each touch to the frame whose
        // update sent it.
        log.push_back("frame at " + std::to_string(static_cast<int>(gameTime * 10.f)));
        taps.update(gameTime, dispatcher());
    }
    EXPECT_TRUE(taps.isEmpty());
    EXPECT_EQ(log, (std::vector<std::string>{
                       "frame at 0", "frame at 1", "began 0 300,400", "frame at 2",
                       "ended 0 300,400", "frame at 3", "frame at 6", "began 0 100,200",
                       "frame at 7", "ended 0 100,200", "frame at 8", "began 0 10,20", "frame at 9",
                       "moved 0 90,20", "frame at 10", "ended 0 90,20"}));
}

}  // namespace
}  // namespace qz
