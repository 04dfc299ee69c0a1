/*
 * Shows a single picture drawn over the widget's whole content size, tinted with the displayed
 * colour and opacity. A successful load offers the picture's size to the widget.
 */
#include "engine/ui/ImageView.h"

#include <new>

#include "engine/base/FinishCreate.h"

namespace qz {

ImageView* ImageView::create() {
    auto* view = new (std::nothrow) ImageView();
    return finishCreate(view, view != nullptr && view->init());
}

ImageView* ImageView::create(const std::string& imageName) {
    ImageView* view = create();
    if (view != nullptr) {
        view->loadTexture(imageName);
    }
    return view;
}

void ImageView::loadTexture(const std::string& imageName) {
    if (_picture.load(imageName)) {
        adaptSizeTo(_picture.getSize());
    }
}

void ImageView::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    _picture.draw(renderer, nodeToWorld, Rect(Vec2::ZERO, getContentSize()), getDisplayedColor4B());
}

Widget* ImageView::createCloneInstance() const {
    return ImageView::create();
}

// Copies the loaded picture itself, so a clone does not load by name again. A model of another
// type is ignored.
void ImageView::copySpecialProperties(const Widget* model) {
    if (const auto* view = dynamic_cast<const ImageView*>(model)) {
        _picture = view->_picture;
    }
}

}  // namespace qz
