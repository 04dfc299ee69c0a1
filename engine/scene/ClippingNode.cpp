/*
 * Draws a node's children through a mask made by a separate stencil node. visit has the renderer
 * write the mask from the stencil, draws the children under the stencil test, then visits the
 * stencil again to erase the mask. The stencil is not in the child list, so this class retains it
 * and passes the enter, exit and cleanup calls on to it.
 */
#include "engine/scene/ClippingNode.h"

#include <new>

#include "engine/base/FinishCreate.h"
#include "engine/renderer/Renderer.h"

namespace qz {

namespace {

// The renderer spares pixels with alpha at or below its threshold; below every alpha, none.
constexpr float WHOLE_QUADS = -1.f;

}  // namespace

ClippingNode* ClippingNode::create() {
    return create(nullptr);
}

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new (std::nothrow) ClippingNode();
    return finishCreate(node, node != nullptr && node->init(stencil));
}

ClippingNode::~ClippingNode() {
    if (_stencil != nullptr) {
        _stencil->release();
    }
}

bool ClippingNode::init() {
    return init(nullptr);
}

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) {
        return false;
    }
    setStencil(stencil);
    return true;
}

// The old stencil gets its exit hooks before its reference is dropped. If this node is already
// running, the new one goes through both enter hooks at once, as no later onEnter would reach it.
void ClippingNode::setStencil(Node* stencil) {
    if (stencil == _stencil) {
        return;
    }
    if (stencil != nullptr) {
        stencil->retain();
    }
    Node* previous = _stencil;
    _stencil = stencil;
    if (previous != nullptr) {
        if (previous->isRunning()) {
            previous->onExitTransitionDidStart();
            previous->onExit();
        }
        previous->release();
    }
    if (_stencil != nullptr && isRunning()) {
        _stencil->onEnter();
        _stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) {
        return;
    }
    if (_stencil == nullptr) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    // The same matrix that Node::visit works out for the children, so mask and children share one
    // space.
    const AffineTransform nodeToWorld = getNodeToParentTransform().followedBy(parentToWorld);
    renderer->beginStencilWrite(_alphaThreshold >= 1.f ? WHOLE_QUADS : _alphaThreshold);
    _stencil->visit(renderer, nodeToWorld);
    renderer->beginStencilTest();
    Node::visit(renderer, parentToWorld);
    // The erase pass repeats the stencil with the matrix of the write pass, so that it covers the
    // same area.
    renderer->beginStencilErase();
    _stencil->visit(renderer, nodeToWorld);
    renderer->endStencil();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (_stencil != nullptr && !_stencil->isRunning()) {
        _stencil->onEnter();
    }
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (_stencil != nullptr && _stencil->isRunning()) {
        _stencil->onEnterTransitionDidFinish();
    }
}

// On the way out the stencil goes before the node and its children, the reverse of entering.
void ClippingNode::onExitTransitionDidStart() {
    if (_stencil != nullptr && _stencil->isRunning()) {
        _stencil->onExitTransitionDidStart();
    }
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (_stencil != nullptr && _stencil->isRunning()) {
        _stencil->onExit();
    }
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (_stencil != nullptr) {
        _stencil->cleanup();
    }
    Node::cleanup();
}

}  // namespace qz
