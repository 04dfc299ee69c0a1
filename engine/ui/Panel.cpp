/*
 * Draws an optional flat colour over the content size, with a flag kept apart from the colour
 * deciding whether anything is drawn.
 */
#include "engine/ui/Panel.h"

#include <new>

#include "engine/base/FinishCreate.h"
#include "engine/renderer/QuadBuilder.h"
#include "engine/renderer/Renderer.h"

namespace qz {

Panel* Panel::create() {
    auto* panel = new (std::nothrow) Panel();
    return finishCreate(panel, panel != nullptr && panel->init());
}

bool Panel::init() {
    if (!Widget::init()) {
        return false;
    }
    // Set after Widget::init, so this anchor holds whatever the base chose.
    setAnchorPoint(Vec2::ZERO);
    return true;
}

void Panel::setBackgroundColor(const Color4B& color) {
    _background = color;
    _hasBackground = true;
}

void Panel::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (!_hasBackground) {
        return;
    }
    const Quad quad = QuadBuilder::make(nodeToWorld, Rect(Vec2::ZERO, getContentSize()), UvRect(),
                                        tint(_background, getDisplayedColor4B()));
    // No texture is passed: the quad shows only its tinted colour.
    renderer->drawQuads(nullptr, &quad, 1, BlendMode::Alpha);
}

Widget* Panel::createCloneInstance() const {
    return Panel::create();
}

// The flag goes with the colour, so the copy of a panel whose background was cleared draws none
// either.
void Panel::copySpecialProperties(const Widget* model) {
    if (const auto* panel = dynamic_cast<const Panel*>(model)) {
        _hasBackground = panel->_hasBackground;
        _background = panel->_background;
    }
}

}  // namespace qz
