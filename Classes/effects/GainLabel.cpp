/*
 * Shows a gain such as +50 that pops up from nothing, in one of two ways. showOn floats it up from
 * a counter and then removes it, while markOn leaves it at a picture's corner until someone else
 * removes it. Both go through createIn, which answers a null parent or an amount below 1 with
 * null.
 */
#include "effects/GainLabel.h"

#include <new>
#include <string>

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/FinishCreate.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kFont = "res/fonts/ui_font.ttf";
constexpr float kFontSize = 40.f;
constexpr int kZOrder = 50;
// Yellow on a dark brown shadow reads on the light dialogs and on the pink bars alike.
const qz::Color4B kColour(255, 214, 40, 255);
const qz::Color4B kShadow(92, 52, 24, 255);
const qz::Vec2 kShadowOffset(2.f, -2.f);
constexpr float kStartLift = 24.f;
constexpr float kCornerLift = 16.f;
constexpr float kPopTime = 0.15f;
constexpr float kPopScale = 1.25f;
constexpr float kRise = 70.f;
constexpr float kRiseTime = 1.2f;
constexpr float kHoldTime = 0.7f;
constexpr float kFadeTime = 0.5f;

qz::Text* line(const std::string& text, const qz::Color4B& colour) {
    qz::Text* label = qz::Text::create(text, kFont, kFontSize);
    if (label != nullptr) {
        label->setTextColor(colour);
    }
    return label;
}

}  // namespace

GainLabel* GainLabel::createIn(qz::Node* parent, int amount, float restScale) {
    if (parent == nullptr || amount < 1) {
        return nullptr;
    }
    auto* gain = new (std::nothrow) GainLabel();
    gain = qz::finishCreate(gain, gain != nullptr && gain->initWithAmount(amount, restScale));
    if (gain != nullptr) {
        parent->addChild(gain, kZOrder);
    }
    return gain;
}

GainLabel* GainLabel::showOn(qz::Node* counter, int amount) {
    // A null counter comes back as a null gain, so the lines after the test can use counter.
    GainLabel* gain = createIn(counter != nullptr ? counter->getParent() : nullptr, amount, 1.f);
    if (gain == nullptr) {
        return nullptr;
    }
    const qz::Rect box = counter->getBoundingBox();
    // The gain is a sibling of the counter, so the bounding box is already in the right
    // coordinates.
    gain->setPosition((box.getMinX() + box.getMaxX()) / 2.f, box.getMaxY() + kStartLift);
    // Hold and fade take 0.7 + 0.5 = 1.2 seconds, the same as the rise, so both end together
    // before the removal. The returned pointer is good only until then unless the caller retains
    // it.
    gain->runAction(qz::Sequence::create(
        qz::Spawn::create(
            qz::EaseSineOut::create(qz::MoveBy::create(kRiseTime, {0.f, kRise})),
            qz::Sequence::create(qz::DelayTime::create(kHoldTime), qz::FadeOut::create(kFadeTime))),
        qz::RemoveSelf::create()));
    return gain;
}

GainLabel* GainLabel::markOn(qz::Node* picture, int amount) {
    // Its own size whatever the picture's scale.
    const float scale = picture != nullptr && picture->getScale() > 0.f ? picture->getScale() : 1.f;
    // On a picture scaled to 0.5 the rest scale is 2 and the lift 32, which come out as 1 and 16
    // once the picture's scale is applied.
    GainLabel* gain = createIn(picture, amount, 1.f / scale);
    if (gain != nullptr) {
        gain->setPosition(picture->getContentSize().width, kCornerLift / scale);
    }
    return gain;
}

bool GainLabel::initWithAmount(int amount, float restScale) {
    if (!init()) {
        return false;
    }
    setName(kName);
    // The fade runs on this node while the text sits in its children, which would stay opaque
    // without this.
    setCascadeOpacityEnabled(true);
    const std::string text = "+" + std::to_string(amount);
    qz::Text* shadow = line(text, kShadow);
    label = line(text, kColour);
    if (shadow == nullptr || label == nullptr) {
        return false;
    }
    shadow->setPosition(kShadowOffset);
    // Added first, so it is drawn beneath the coloured text.
    addChild(shadow);
    addChild(label);
    setScale(0.f);
    runAction(qz::Sequence::create(qz::ScaleTo::create(kPopTime, kPopScale * restScale),
                                   qz::ScaleTo::create(kPopTime, restScale)));
    return true;
}
