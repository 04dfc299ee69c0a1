#include "AdvertOverlay.h"

#include <new>
#include <utility>

#include "AdvertCard.h"
#include "base/FinishCreate.h"
#include "core/Director.h"
#include "core/EventDispatcher.h"
#include "core/EventListenerTouchOneByOne.h"
#include "core/Touch.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"

namespace {

const qz::Color4B kBannerColour(30, 32, 44, 255);
const qz::Color4B kBannerEdge(255, 206, 84, 255);
constexpr float kEdgeHeight = 4.f;

}  // namespace

AdvertOverlay* AdvertOverlay::create(Report report) {
    auto* overlay = new (std::nothrow) AdvertOverlay();
    if (overlay != nullptr) {
        overlay->_report = std::move(report);
    }
    return qz::finishCreate(overlay, overlay != nullptr && overlay->init());
}

void AdvertOverlay::tell(const char* line) const {
    if (_report) {
        _report(line);
    }
}

void AdvertOverlay::showBanner() {
    if (_banner != nullptr) {
        return;
    }
    const float width = qz::Director::getInstance()->getWinSize().width;
    _banner = qz::LayerColor::create(kBannerColour, width, BANNER_HEIGHT);
    qz::LayerColor* edge = qz::LayerColor::create(kBannerEdge, width, kEdgeHeight);
    edge->setPosition(0.f, BANNER_HEIGHT - kEdgeHeight);
    _banner->addChild(edge);
    AdvertCard::addText(_banner, "Banner", qz::Vec2(width / 2.f, BANNER_HEIGHT / 2.f), 0.4f,
                        qz::Color3B::WHITE);
    // Touches on the strip stop there; the rest of the window stays the game's.
    auto* touches = qz::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](qz::Touch* touch, qz::Event*) {
        return touch->getLocation().y < BANNER_HEIGHT;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, _banner);
    addChild(_banner, 0);
    tell("advert: banner shown");
}

void AdvertOverlay::hideBanner() {
    if (_banner != nullptr) {
        _banner->removeFromParent();
        _banner = nullptr;
        tell("advert: banner hidden");
    }
}

void AdvertOverlay::showInterstitial(float delay) {
    if (!isCardUpOrDue()) {
        _interstitialDue = delay > 0.f ? delay : 0.f;
    }
}

void AdvertOverlay::showRewardedVideo(std::function<void()> onWatched) {
    if (isCardUpOrDue()) {
        return;
    }
    showCard(AdvertCard::Kind::REWARDED_VIDEO, std::move(onWatched));
}

void AdvertOverlay::showCard(AdvertCard::Kind kind, std::function<void()> onWatched) {
    _card = AdvertCard::create(kind, [this, onWatched = std::move(onWatched)](bool watched) {
        _card = nullptr;
        tell("advert: closed");
        if (watched && onWatched) {
            onWatched();
        }
    });
    if (_card != nullptr) {
        addChild(_card, 1);
        tell(kind == AdvertCard::Kind::REWARDED_VIDEO ? "advert: rewarded shown"
                                                      : "advert: interstitial shown");
    }
}

void AdvertOverlay::advance(float dt) {
    followRunningScene();
    if (_interstitialDue >= 0.f) {
        _interstitialDue -= dt;
        if (_interstitialDue <= 1e-4f) {
            _interstitialDue = -1.f;
            showCard(AdvertCard::Kind::INTERSTITIAL, nullptr);
            return;
        }
    }
    if (_card != nullptr) {
        _card->advance(dt);
    }
}

void AdvertOverlay::followRunningScene() {
    qz::Scene* running = qz::Director::getInstance()->getRunningScene();
    if (getParent() == running) {
        return;
    }
    removeFromParentAndCleanup(false);
    if (running != nullptr) {
        running->addChild(this, Z_ORDER);
    }
}

void AdvertOverlay::shutDown() {
    removeFromParentAndCleanup(false);
    Node::cleanup();
}
