#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/renderer/QuadBuilder.h"

namespace qz {

class Texture2D;

// A picture inside a texture: a rectangle in pixels measured from the image's top-left corner.
class SpriteFrame : public Ref {
  public:
    // Null (with a line on stderr) without a texture or when the rectangle leaves the image.
    static SpriteFrame* create(Texture2D* texture, const Rect& rectInPixels,
                               const Size& originalSize);
    // The whole texture.
    static SpriteFrame* createWithTexture(Texture2D* texture);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return _texture; }
    const Rect& getRect() const { return _rect; }
    const Size& getOriginalSize() const { return _originalSize; }
    const UvRect& getUvRect() const { return _uv; }

  private:
    SpriteFrame() = default;
    bool init(Texture2D* texture, const Rect& rectInPixels, const Size& originalSize);

    Texture2D* _texture = nullptr;
    Rect _rect;
    Size _originalSize;
    UvRect _uv;
};

}  // namespace qz
