#pragma once

#include <string>

#include "engine/ui/UiPicture.h"
#include "engine/ui/Widget.h"

namespace qz {

// One picture, stretched over the widget's size.
class ImageView : public Widget {
  public:
    static ImageView* create();
    static ImageView* create(const std::string& imageName);

    // A picture that cannot be found is reported and shows nothing; the widget stays.
    void loadTexture(const std::string& imageName);
    const std::string& getImageName() const { return _picture.getName(); }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

  protected:
    ImageView() = default;

    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

  private:
    UiPicture _picture;
};

}  // namespace qz
