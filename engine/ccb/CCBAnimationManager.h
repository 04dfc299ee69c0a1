#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/ccb/CCBKeyframeAction.h"

namespace qz {

class ActionInterval;
class Node;

// The timeline an animation file plays on its nodes. The reader hangs it on the root node as
// its user object, so the root can play it again (a pooled effect each time it is shown).
class CCBAnimationManager : public Ref {
  public:
    static constexpr int TIMELINE_ACTION_TAG = 0x5eccb;

    static CCBAnimationManager* create(Node* root, float duration, bool loop);
    ~CCBAnimationManager() override;

    // Nodes under the root are retained, so the timeline never outlives them.
    void addKeyframes(Node* node, std::shared_ptr<const CCBKeyframes> keys);
    void addCallback(float time, std::function<void(Node*)> callback);
    // Starts the timeline from its beginning on every animated node (when they run).
    void runAutoPlaySequence();
    float getDuration() const { return _duration; }

  private:
    struct Track {
        Node* node = nullptr;
        std::shared_ptr<const CCBKeyframes> keys;
    };
    struct Callback {
        float time = 0.f;
        std::function<void(Node*)> callback;
    };

    CCBAnimationManager() = default;

    void runOn(Node* node, ActionInterval* action);

    Node* _root = nullptr;
    float _duration = 0.f;
    bool _loop = false;
    std::vector<Track> _tracks;
    std::vector<Callback> _callbacks;
};

}  // namespace qz
