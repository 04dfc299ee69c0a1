/*
 * Builds the simulated advert and runs its countdown. initWithKind() lays out the panel, texts and
 * close button and adds the listeners; from then on advance() lowers the remaining time, and a
 * touch or the Back key may close the card. Both ways out go through finish(), which marks the
 * card finished, detaches it and then reports whether the video was watched. What the player sees
 * is derived from the remaining time by refresh(), so a change to that time has to be followed by
 * it.
 */
#include "AdvertCard.h"

#include <cmath>
#include <new>
#include <string>
#include <utility>

#include "engine/base/FinishCreate.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"

namespace {

const qz::Color4B kBackdrop(16, 18, 32, 255);
const qz::Color4B kPanel(48, 56, 96, 255);
const qz::Color3B kCloseReady(214, 64, 64);
const qz::Color3B kCloseWaiting(84, 88, 104);
const qz::Color3B kGold(255, 206, 84);
const qz::Color3B kPale(196, 204, 232);
constexpr float kCountdownScale = 2.4f;

}  // namespace

AdvertCard* AdvertCard::create(Kind kind, std::function<void(bool watched)> onClosed) {
    auto* card = new (std::nothrow) AdvertCard();
    return qz::finishCreate(card, card != nullptr && card->initWithKind(kind, std::move(onClosed)));
}

qz::Label* AdvertCard::addText(qz::Node* parent, const std::string& text, const qz::Vec2& at,
                               float scale, const qz::Color3B& colour) {
    // The font is made by the asset build; without it the card shows its colours only.
    if (!qz::FileUtils::getInstance()->isFileExist(FONT)) {
        return nullptr;
    }
    qz::Label* label = qz::Label::createWithBMFont(FONT, text, qz::TextHAlignment::CENTER);
    if (label != nullptr) {
        label->setPosition(at);
        label->setScale(scale);
        label->setColor(colour);
        parent->addChild(label);
    }
    return label;
}

// Fixed numbers, not derived from the window: x 600 to 696 and y 1080 to 1176, which fits a 720 by
// 1200 design and lies above the panel, whose top is at 1000. The button is drawn from this
// rectangle and touches are tested against it, so the two stay in step.
qz::Rect AdvertCard::closeArea() {
    return qz::Rect(600.f, 1080.f, 96.f, 96.f);
}

bool AdvertCard::initWithKind(Kind kind, std::function<void(bool watched)> onClosed) {
    const qz::Size window = qz::Director::getInstance()->getWinSize();
    if (!initWithColor(kBackdrop, window.width, window.height)) {
        return false;
    }
    _kind = kind;
    _remaining = kind == Kind::REWARDED_VIDEO ? REWARDED_VIDEO_SECONDS : INTERSTITIAL_SECONDS;
    _onClosed = std::move(onClosed);

    // For a window 720 wide the panel spans x 60 to 660 and y 240 to 1000.
    const qz::Rect panelArea(60.f, 240.f, window.width - 120.f, 760.f);
    qz::LayerColor* panel =
        qz::LayerColor::create(kPanel, panelArea.size.width, panelArea.size.height);
    panel->setPosition(panelArea.origin);
    addChild(panel);
    const float middle = window.width / 2.f;
    addText(this, kind == Kind::REWARDED_VIDEO ? "Rewarded video" : "Advert",
            qz::Vec2(middle, 900.f), 0.9f, kGold);
    addText(this, "A stand-in for a real advert", qz::Vec2(middle, 810.f), 0.4f, kPale);
    // Both texts start empty; refresh() at the end of the set-up fills them.
    _countdown = addText(this, "", qz::Vec2(middle, 600.f), kCountdownScale, qz::Color3B::WHITE);
    _hint = addText(this, "", qz::Vec2(middle, 360.f), 0.4f, kPale);

    const qz::Rect close = closeArea();
    _closeButton = qz::LayerColor::create(qz::Color4B::WHITE, close.size.width, close.size.height);
    _closeButton->setPosition(close.origin);
    addChild(_closeButton);
    addText(_closeButton, "X", qz::Vec2(close.size.width / 2.f, close.size.height / 2.f), 0.8f,
            qz::Color3B::WHITE);
    addListeners();
    // Needs the close button to exist, because refresh() colours it without a null check; the two
    // labels may be null.
    refresh();
    return true;
}

void AdvertCard::addListeners() {
    auto* touches = qz::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // Claiming every touch at its start, together with swallowing, keeps it from the game and
    // brings its end to the handler below.
    touches->onTouchBegan = [](qz::Touch*, qz::Event*) { return true; };
    touches->onTouchEnded = [this](qz::Touch* touch, qz::Event*) {
        // Judged where and when the finger lifts: a touch that began elsewhere, or before the
        // count ended, still closes the card if it is released on the button once closing is
        // allowed.
        if (isClosable() && closeArea().containsPoint(touch->getLocation())) {
            finish(false);
        }
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
    auto* keys = qz::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](qz::EventKeyboard::KeyCode key, qz::Event* event) {
        // Stopped for every key, not just Back, and before finish() can detach the card.
        event->stopPropagation();
        if (key == qz::EventKeyboard::KeyCode::KEY_BACK && isClosable()) {
            finish(false);
        }
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

// Does nothing once the count has reached zero, so an interstitial then simply waits to be closed,
// while a rewarded video finishes by itself. At 60 steps a second the 5 seconds of a video take
// 300 steps.
void AdvertCard::advance(float dt) {
    if (_finished || _remaining <= 0.f) {
        return;
    }
    _remaining -= dt;
    // A small tolerance so that whole seconds of frames end the count despite float rounding.
    if (_remaining <= 1e-4f) {
        _remaining = 0.f;
    }
    if (_kind == Kind::REWARDED_VIDEO && _remaining <= 0.f) {
        finish(true);
        // The card has left its parent, so there is nothing to redraw.
        return;
    }
    refresh();
}

// A rewarded video can be closed from its first moment, an interstitial only after its count.
bool AdvertCard::isClosable() const {
    return !_finished && (_kind == Kind::REWARDED_VIDEO || _remaining <= 0.f);
}

void AdvertCard::refresh() {
    _closeButton->setColor(isClosable() ? kCloseReady : kCloseWaiting);
    if (_countdown != nullptr) {
        const bool counting = _remaining > 0.f;
        // Rounded up, so 2.1 seconds left shows 3 and the last part of a second shows 1, not 0.
        _countdown->setString(counting ? std::to_string(static_cast<int>(std::ceil(_remaining)))
                                       : "Done");
        _countdown->setScale(counting ? kCountdownScale : kCountdownScale / 2.f);
    }
    if (_hint != nullptr) {
        _hint->setString(_kind == Kind::REWARDED_VIDEO
                             ? "Watch to the end for the reward.\nClosing now gives nothing."
                         : isClosable() ? "Tap X or press Back to close."
                                        : "The advert can be closed\nwhen the count ends.");
    }
}

void AdvertCard::finish(bool watched) {
    // Set first: isClosable() is then false and advance() returns at once, so a second touch or
    // key in the same frame cannot report again.
    _finished = true;
    // Kept until the frame ends: this may run inside the card's own handlers.
    retain();
    autorelease();
    removeFromParent();
    // Called last, when the card is already detached, so the callback may bring up another card.
    if (_onClosed) {
        _onClosed(watched);
    }
}
