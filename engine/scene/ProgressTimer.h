#pragma once

#include "engine/renderer/Renderer.h"
#include "engine/scene/Node.h"

namespace qz {

class Sprite;

// Shows part of a sprite by its percentage. The bar kind crops along the axes whose change rate
// is 1: the visible part grows from the midpoint (0 = the left or bottom edge, 1 = the right or
// top edge); an axis of rate 0 is always shown whole.
class ProgressTimer : public Node {
  public:
    enum class Type { BAR };

    // Null for a null sprite.
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;
    bool initWithSprite(Sprite* sprite);

    void setType(Type type) { _type = type; }
    Type getType() const { return _type; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return _midpoint; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return _barChangeRate; }
    // Clamped to 0-100.
    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }

    // The shown part in the content space; empty at 0 percent.
    Rect getVisibleRect() const;

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

  protected:
    ProgressTimer() = default;

  private:
    Sprite* _sprite = nullptr;
    Type _type = Type::BAR;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1.f, 1.f};
    float _percentage = 0.f;
};

}  // namespace qz
