#pragma once

#include <string>

#include "engine/renderer/Renderer.h"
#include "engine/scene/Node.h"

namespace qz {

class SpriteFrame;
class Texture2D;

// One picture drawn as one quad, tinted by its displayed colour and opacity. Its content size
// is the frame's original size; the anchor is its centre.
class Sprite : public Node {
  public:
    // Without a picture: draws nothing until given one.
    static Sprite* create();
    // The creators give null (with a line on stderr) for an unknown image or frame.
    static Sprite* create(const std::string& imageFile);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    ~Sprite() override;

    bool init() override;
    bool initWithFile(const std::string& imageFile);
    bool initWithTexture(Texture2D* texture);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& frameName);

    // The whole texture becomes the picture; null clears it.
    void setTexture(Texture2D* texture);
    // False, keeping the current picture, when the image cannot be loaded.
    bool setTexture(const std::string& imageFile);
    Texture2D* getTexture() const;
    // Null clears the picture.
    void setSpriteFrame(SpriteFrame* frame);
    // False, keeping the current picture, for an unknown frame.
    bool setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return _frame; }

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    bool isFlippedX() const { return _flippedX; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedY() const { return _flippedY; }
    void setBlendMode(BlendMode mode) { _blendMode = mode; }
    BlendMode getBlendMode() const { return _blendMode; }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

  protected:
    Sprite() = default;

  private:
    SpriteFrame* _frame = nullptr;
    bool _flippedX = false;
    bool _flippedY = false;
    BlendMode _blendMode = BlendMode::Alpha;
};

}  // namespace qz
