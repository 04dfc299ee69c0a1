/*
 * Keeps the keyframe tracks and timed callbacks of one root node and starts them together as
 * tagged actions. Tracks and callbacks are added first; runAutoPlaySequence() then stops what an
 * earlier call started and runs everything from the beginning.
 */
#include "engine/ccb/CCBAnimationManager.h"

#include <new>

#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/FinishCreate.h"
#include "engine/scene/Node.h"

namespace qz {

namespace {

void stopTimeline(Node* node) {
    // A node can carry several actions with this tag, as the root does for its callbacks, so it
    // goes on until none is left.
    while (node->getActionByTag(CCBAnimationManager::TIMELINE_ACTION_TAG) != nullptr) {
        node->stopActionByTag(CCBAnimationManager::TIMELINE_ACTION_TAG);
    }
}

}  // namespace

CCBAnimationManager* CCBAnimationManager::create(Node* root, float duration, bool loop) {
    auto* manager = new (std::nothrow) CCBAnimationManager();
    if (manager != nullptr) {
        manager->_root = root;
        manager->_duration = duration;
        manager->_loop = loop;
    }
    return finishCreate(manager, manager != nullptr && root != nullptr);
}

CCBAnimationManager::~CCBAnimationManager() {
    for (Track& track : _tracks) {
        if (track.node != _root) {
            track.node->release();
        }
    }
}

void CCBAnimationManager::addKeyframes(Node* node, std::shared_ptr<const CCBKeyframes> keys) {
    // The root owns this manager; retaining it would keep both alive for ever.
    if (node != _root) {
        node->retain();
    }
    _tracks.push_back({node, std::move(keys)});
}

void CCBAnimationManager::addCallback(float time, std::function<void(Node*)> callback) {
    _callbacks.push_back({time, std::move(callback)});
}

void CCBAnimationManager::runOn(Node* node, ActionInterval* action) {
    Action* run = _loop ? static_cast<Action*>(RepeatForever::create(action)) : action;
    // The tag goes on the outermost action, the one the node itself runs, so that stopTimeline()
    // finds it.
    run->setTag(TIMELINE_ACTION_TAG);
    node->runAction(run);
}

void CCBAnimationManager::runAutoPlaySequence() {
    // Everything is stopped before anything starts; in a single loop, a node with two tracks would
    // lose the first one again.
    for (Track& track : _tracks) {
        stopTimeline(track.node);
    }
    stopTimeline(_root);
    for (Track& track : _tracks) {
        runOn(track.node, CCBKeyframeAction::create(_duration, track.keys));
    }
    for (Callback& c : _callbacks) {
        // The two delays add up to the full duration, so a looping callback keeps step with the
        // keyframes: at 0.5 of 2 seconds it waits 0.5, calls, then waits 1.5.
        runOn(_root, Sequence::create({DelayTime::create(c.time), CallFuncN::create(c.callback),
                                       DelayTime::create(_duration - c.time)}));
    }
}

}  // namespace qz
