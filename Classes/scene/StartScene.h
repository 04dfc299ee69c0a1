#pragma once

#include "engine/core/EventKeyboard.h"
#include "engine/scene/Layer.h"

namespace qz {
class Event;
class Scene;
}  // namespace qz

// The title screen: the animated title, the skeleton and falling leaves, and the play button
// that leads to the level map. The back key hands quitting to the host's prompt.
class StartScene : public qz::Layer {
  public:
    // A scene holding a new title layer; null when the layer fails.
    static qz::Scene* createScene();
    ~StartScene() override;

    // False, said on stderr, when the layout or its play button is missing.
    bool init() override;
    void onEnterTransitionDidFinish() override;
    // Back or backspace: the host's exit prompt, and the key goes no further.
    void onKeyReleased(qz::EventKeyboard::KeyCode key, qz::Event* event);

  protected:
    StartScene() = default;
};
