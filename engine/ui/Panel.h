#pragma once

#include "engine/ui/Widget.h"

namespace qz {

// A plain container widget, optionally filled with a colour over its size.
class Panel : public Widget {
  public:
    static Panel* create();
    // Anchored at its bottom-left corner, like a container.
    bool init() override;

    void setBackgroundColor(const Color4B& color);
    void clearBackgroundColor() { _hasBackground = false; }
    bool hasBackgroundColor() const { return _hasBackground; }
    const Color4B& getBackgroundColor() const { return _background; }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

  protected:
    Panel() = default;

    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

  private:
    bool _hasBackground = false;
    Color4B _background;
};

}  // namespace qz
