/*
 * Makes a node with a central anchor, sized to the director's window as read once in init();
 * nothing is set when the base refuses to start.
 */
#include "engine/scene/Scene.h"

#include <new>

#include "engine/base/FinishCreate.h"
#include "engine/core/Director.h"

namespace qz {

Scene* Scene::create() {
    auto* scene = new (std::nothrow) Scene();
    return finishCreate(scene, scene != nullptr && scene->init());
}

bool Scene::init() {
    if (!Node::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace qz
