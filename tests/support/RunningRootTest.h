#pragma once

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/scene/Node.h"

namespace qz {

// A running root, so that actions of its children step at once, driven by the Director.
class RunningRootTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        _root = Node::create();
        _root->retain();
        _root->onEnter();
    }

    void TearDown() override {
        _root->onExit();
        _root->cleanup();
        _root->release();
        Director::getInstance()->reset();
        Director::getInstance()->mainLoop(0.0f);
    }

    Node* addNode() {
        Node* node = Node::create();
        _root->addChild(node);
        return node;
    }

    static void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) {
            Director::getInstance()->mainLoop(dt);
        }
    }

    Node* _root = nullptr;
};

}  // namespace qz
