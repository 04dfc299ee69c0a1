#include "scene/TargetNode.h"

#include <new>

#include "base/FinishCreate.h"

const char* const gTargetSpriteNames[kTargetSpriteNameCount] = {};

TargetNode* TargetNode::createNode(const LevelTarget& levelTarget) {
    auto* node = new (std::nothrow) TargetNode();
    if (node != nullptr) {
        node->target = levelTarget;
    }
    return qz::finishCreate(node, node != nullptr && node->init());
}

TargetNode::TargetNode() = default;

TargetNode::~TargetNode() = default;

bool TargetNode::init() {
    return true;
}

void TargetNode::resetState() {}

void TargetNode::updateTarget(int count) {
    remaining = count;
}
