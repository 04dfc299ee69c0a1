#pragma once

#include <string>

#include "engine/ui/UiPicture.h"
#include "engine/ui/Widget.h"

namespace qz {

// A picture shown in part, from one side, by a percentage.
class LoadingBar : public Widget {
  public:
    // LEFT fills from the left edge.
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& imageName, float percent = 0.f);

    void loadTexture(const std::string& imageName);
    // Kept within 0 to 100.
    void setPercent(float percent);
    float getPercent() const { return _percent; }
    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

  protected:
    LoadingBar() = default;

    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

  private:
    UiPicture _picture;
    float _percent = 0.f;
    Direction _direction = Direction::LEFT;
};

}  // namespace qz
