#pragma once

#include "engine/scene/Node.h"

namespace qz {
class Text;
}  // namespace qz

// "+50" rising from a counter that has just grown and fading away, so that the player sees what
// a video, a purchase or a gift brought.
class GainLabel : public qz::Node {
  public:
    static constexpr const char* kName = "gain";

    // Added to the counter's parent just above the counter; null for an amount below 1 or a
    // counter that is not in a tree.
    static GainLabel* showOn(qz::Node* counter, int amount);
    // The same text popping onto a picture's lower right corner, as its child, and staying
    // there: for a picture that is itself what was gained.
    static GainLabel* markOn(qz::Node* picture, int amount);

    qz::Text* label = nullptr;

  private:
    GainLabel() = default;
    static GainLabel* createIn(qz::Node* parent, int amount, float restScale);
    bool initWithAmount(int amount, float restScale);
};
