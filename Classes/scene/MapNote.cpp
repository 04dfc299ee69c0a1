/*
 * Builds a message strip that looks after itself: one action sequence raises, holds, fades and
 * removes it, 2.2 seconds in all. The notes share one name, which is how a new call finds and
 * drops a note still showing under the same parent. The returned pointer is good only while the
 * strip is up.
 */
#include "scene/MapNote.h"

#include <algorithm>

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kFont = "res/fonts/ui_font.ttf";
constexpr float kFontSize = 36.f;
constexpr float kPadX = 28.f;
constexpr float kPadY = 14.f;
constexpr float kViewWidth = 720.f;
constexpr int kZOrder = 100;
const qz::Color4B kStrip(60, 28, 52, 210);
const qz::Color4B kText(255, 255, 255, 255);
constexpr float kRise = 40.f;
constexpr float kRiseTime = 0.4f;
constexpr float kHoldTime = 1.4f;
constexpr float kFadeTime = 0.4f;

}  // namespace

qz::Node* MapNote::show(qz::Node* parent, const std::string& text, const qz::Vec2& at) {
    qz::Text* label = qz::Text::create(text, kFont, kFontSize);
    if (parent == nullptr || label == nullptr) {
        return nullptr;
    }
    if (qz::Node* previous = parent->getChildByName(kName)) {
        previous->removeFromParent();
    }
    label->setTextColor(kText);
    const qz::Size textSize = label->getContentSize();
    const qz::Size size(textSize.width + 2.f * kPadX, textSize.height + 2.f * kPadY);
    qz::LayerColor* note = qz::LayerColor::create(kStrip, size.width, size.height);
    note->setName(kName);
    // The fade runs on the strip alone; cascading passes its opacity on to the label.
    note->setCascadeOpacityEnabled(true);
    label->setPosition(size.width / 2.f, size.height / 2.f);
    note->addChild(label);
    // For a strip 200 wide, x 50 gives -50 and becomes 0, while x 700 gives 600 and becomes 520,
    // so neither end leaves the view.
    const float left = std::clamp(at.x - size.width / 2.f, 0.f, kViewWidth - size.width);
    note->setPosition(left, at.y - size.height / 2.f);
    parent->addChild(note, kZOrder);
    note->runAction(
        qz::Sequence::create(qz::EaseSineOut::create(qz::MoveBy::create(kRiseTime, {0.f, kRise})),
                             qz::DelayTime::create(kHoldTime), qz::FadeOut::create(kFadeTime),
                             qz::RemoveSelf::create()));
    return note;
}
