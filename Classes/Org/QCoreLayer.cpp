/*
 * Implements the root layer of an animation file, which keeps a counted reference to one label of
 * that file and is otherwise passive. init prepares an empty label slot and a touch listener that
 * declines touches, the member callback fills the slot, and onEnter starts the timeline found in
 * the user object. The selector callbacks resolve to nothing. Because init empties the slot, it
 * has to run before the label is assigned.
 */
#include "Org/QCoreLayer.h"

#include <cstring>
#include <new>

#include "engine/base/FinishCreate.h"
#include "engine/ccb/CCBAnimationManager.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"

QCoreLayer* QCoreLayer::create() {
    auto* layer = new (std::nothrow) QCoreLayer();
    return qz::finishCreate(layer, layer != nullptr && layer->init());
}

QCoreLayer::~QCoreLayer() {
    if (_lbCloNum != nullptr) {
        _lbCloNum->release();
    }
}

bool QCoreLayer::init() {
    const bool ok = qz::Layer::init();
    if (_lbCloNum != nullptr) {
        _lbCloNum->release();
    }
    _lbCloNum = nullptr;
    // Touch handling is on, but an effect never claims a touch: the board under it keeps them.
    auto* touch = qz::EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [](qz::Touch*, qz::Event*) { return false; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);
    return ok;
}

void QCoreLayer::onEnter() {
    qz::Layer::onEnter();
    auto* timeline = dynamic_cast<qz::CCBAnimationManager*>(getUserObject());
    if (timeline != nullptr) {
        timeline->runAutoPlaySequence();
    }
}

QCoreLayer::MenuHandler QCoreLayer::onResolveCCBCCMenuItemSelector(qz::Ref*, const char*) {
    return nullptr;
}

QCoreLayer::ControlHandler QCoreLayer::onResolveCCBCCControlSelector(qz::Ref*, const char*) {
    return nullptr;
}

QCoreLayer::CallFuncHandler QCoreLayer::onResolveCCBCCCallFuncSelector(qz::Ref*, const char*) {
    return nullptr;
}

bool QCoreLayer::onAssignCCBMemberVariable(qz::Ref* target, const char* memberVariableName,
                                           qz::Node* node) {
    if (target == this && std::strcmp(memberVariableName, "_lbCloNum") == 0) {
        auto* label = dynamic_cast<qz::Label*>(node);
        // Retaining the new label before releasing the old one keeps the slot valid throughout. A
        // node that is not a label, or a null one, casts to null and empties the slot.
        if (label != _lbCloNum) {
            if (label != nullptr) {
                label->retain();
            }
            if (_lbCloNum != nullptr) {
                _lbCloNum->release();
            }
            _lbCloNum = label;
        }
    }
    return true;
}

void QCoreLayer::onNodeLoaded(qz::Node*, qz::NodeLoader*) {}
