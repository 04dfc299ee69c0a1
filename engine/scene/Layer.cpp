/*
 * Makes a node of the Director's window size that is positioned by its unscaled lower-left corner
 * but scales and turns about its centre.
 */
#include "engine/scene/Layer.h"

#include <new>

#include "engine/base/FinishCreate.h"
#include "engine/core/Director.h"

namespace qz {

Layer* Layer::create() {
    auto* layer = new (std::nothrow) Layer();
    return finishCreate(layer, layer != nullptr && layer->init());
}

bool Layer::init() {
    if (!Node::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace qz
