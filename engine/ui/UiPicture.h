#pragma once

#include <string>

#include "engine/base/AffineTransform.h"
#include "engine/base/Types.h"
#include "engine/renderer/QuadBuilder.h"

namespace qz {

class Renderer;
class SpriteFrame;

// A widget's picture by name: the image file of that name when the search paths hold one,
// otherwise the sprite frame of that name from a loaded sheet. A missing or unreadable picture
// is reported once and draws nothing.
class UiPicture {
  public:
    UiPicture() = default;
    UiPicture(const UiPicture& other);
    UiPicture& operator=(const UiPicture& other);
    ~UiPicture();

    // The frame for a picture name, found as load() finds it; null (reported) when missing.
    static SpriteFrame* findFrame(const std::string& name);

    // "" clears it. False when the picture cannot be found; the name is kept.
    bool load(const std::string& name);
    const std::string& getName() const { return _name; }
    bool isLoaded() const { return _frame != nullptr; }
    // In design units; zero when not loaded.
    Size getSize() const;

    // Draws the part `part` of the picture (fractions of it, v from the top) stretched over the
    // rectangle `local` of the node's content space.
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld, const Rect& local,
              const Color4B& color, const UvRect& part = UvRect()) const;

  private:
    void setFrame(SpriteFrame* frame);

    std::string _name;
    SpriteFrame* _frame = nullptr;
};

}  // namespace qz
