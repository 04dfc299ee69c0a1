/*
 * Builds the title layer from a layout file and connects its play button and back key to the rest
 * of the game. The play button is the one part init insists on; the timelines, skeleton and leaves
 * are each skipped when they fail to load. A click fades to the level map, and the host's pop
 * window is asked for while that fade runs. Keys are listened for only once the layer's entrance
 * has finished.
 */
#include "scene/StartScene.h"

#include <cstdio>
#include <new>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Timeline.h"
#include "engine/base/FinishCreate.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "platform/VemoBridge.h"
#include "scene/LevelSelectScene.h"

namespace {

constexpr const char* kLayout = "res/StartScene.csb";
constexpr const char* kSkeletonJson = "res/Animation/skeleton.json";
constexpr const char* kSkeletonAtlas = "res/Animation/skeleton.atlas";
constexpr const char* kSkeletonAnimation = "start";
constexpr const char* kLeaves = "res/Animation/luoye.plist";
constexpr float kSkeletonX = 360.f;
constexpr float kSkeletonY = 600.f;
constexpr float kFadeSeconds = 0.6f;
constexpr float kPopWindowDelay = 0.1f;

// The loader runs each node's own timeline on it under the node's tag, paused
// at frame 0.
void playChildTimelines(qz::Node* ani) {
    for (qz::Node* child : ani->getChildren()) {
        // A child with no action under its tag, or with one that is not a timeline, gives null
        // here and is passed over.
        if (auto* timeline = dynamic_cast<qz::Timeline*>(child->getActionByTag(child->getTag()))) {
            timeline->gotoFrameAndPlay(0, true);
        }
    }
}

}  // namespace

qz::Scene* StartScene::createScene() {
    qz::Scene* scene = qz::Scene::create();
    auto* layer = new (std::nothrow) StartScene();
    // The null test comes first, so init is not called on a failed allocation.
    layer = qz::finishCreate(layer, layer != nullptr && layer->init());
    if (layer == nullptr) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

StartScene::~StartScene() = default;

bool StartScene::init() {
    if (!qz::Layer::init()) {
        return false;
    }
    // Without the layout's play button no game can begin.
    qz::Node* root = qz::LayoutLoader::createNode(kLayout);
    // The cast also gives null for a node of the right name that is not a button, so both cases
    // end in the same failure below.
    auto* play =
        root != nullptr ? dynamic_cast<qz::Button*>(root->getChildByName("btn_play")) : nullptr;
    if (play == nullptr) {
        if (root != nullptr) {
            std::fprintf(stderr, "StartScene: %s has no button \"btn_play\"; fix the layout file\n",
                         kLayout);
        }
        return false;
    }
    addChild(root);
    play->addClickEventListener([this, play](qz::Ref*) {
        // Disabled before anything else, so that a second click during the fade cannot start
        // another scene change.
        play->setEnabled(false);
        qz::Director::getInstance()->replaceScene(
            qz::TransitionFade::create(kFadeSeconds, LevelSelectScene::createScene()));
        // The action belongs to this layer, which is on its way out. The 0.1 second delay ends
        // well inside the 0.6 second fade, before the layer is gone.
        runAction(qz::Sequence::create(qz::DelayTime::create(kPopWindowDelay),
                                       qz::CallFunc::create([] { VemoBridge::showPopWindow(); })));
    });

    qz::Timeline* timeline = qz::LayoutLoader::createTimeline(kLayout);
    if (timeline != nullptr) {
        timeline->gotoFrameAndPlay(0, true);
        root->runAction(timeline);
    }

    if (qz::Node* ani = root->getChildByName("ani")) {
        playChildTimelines(ani);
    }

    if (auto* skeleton =
            qz::SkeletonAnimation::createWithJsonFile(kSkeletonJson, kSkeletonAtlas, 1.f)) {
        skeleton->setAnimation(0, kSkeletonAnimation, true);
        skeleton->setPosition(qz::Vec2(kSkeletonX, kSkeletonY));
        skeleton->setScale(1.f);
        root->addChild(skeleton);
        // The skeleton joins the root after the button and would be drawn over it at an equal z,
        // so the button goes one above.
        play->setLocalZOrder(skeleton->getLocalZOrder() + 1);
    }

    if (auto* leaves = qz::ParticleSystemQuad::create(kLeaves)) {
        // Added to the layer after the root, so the leaves fall in front of the whole layout,
        // button included.
        addChild(leaves);
    }
    return true;
}

void StartScene::onEnterTransitionDidFinish() {
    qz::Layer::onEnterTransitionDidFinish();
    auto* keys = qz::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](qz::EventKeyboard::KeyCode key, qz::Event* event) {
        onKeyReleased(key, event);
    };
    // Tying the listener to this node lets the dispatcher drop it along with the layer, which
    // matters because the callback holds a bare this.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void StartScene::onKeyReleased(qz::EventKeyboard::KeyCode key, qz::Event* event) {
    // Other keys return before stopPropagation and stay available to other listeners.
    if (key != qz::EventKeyboard::KeyCode::KEY_BACK &&
        key != qz::EventKeyboard::KeyCode::KEY_BACKSPACE) {
        return;
    }
    VemoBridge::exitCP();
    event->stopPropagation();
}
