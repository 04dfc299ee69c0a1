#pragma once

#include "engine/ui/Widget.h"

namespace qz {
class Node;
class Button;
class ImageView;
class TextAtlas;
}  // namespace qz

// One level's button on the map: the button (its tag holds the level), the number and the stars,
// all children of one holder node of a map segment.
class LevelButton {
  public:
    // Takes the holder's children "btn", "label" and "star".
    explicit LevelButton(qz::Node* holder);

    // Hides the holder for a level outside the catalogue; an open level is enabled with its
    // number and stars, a locked one disabled and blank; the top level pulses.
    void setLevel(int level);
    // The button's tag.
    int getLevel() const;
    void setListener(qz::Widget::ClickCallback callback);
    // Half the button's height at the largest of its pulse; 0 without a button.
    float reach() const;

    float baseScale = 1.f;
    qz::Button* btn = nullptr;
    qz::TextAtlas* label = nullptr;
    qz::ImageView* star = nullptr;
};
