/*
 * Carries the banner strip and the advert card from scene to scene. Each advance() moves the
 * overlay onto the running scene, counts down a requested interstitial, and passes the time step
 * to a card that is up. Banner changes and scene changes lead to keepStripFree(), which shrinks
 * the scene above the strip and gives the overlay the inverse transform, so that the adverts keep
 * their size. _sceneFitted records that this is in force; it has to be undone before the overlay
 * leaves the scene.
 */
#include "AdvertOverlay.h"

#include <new>
#include <utility>

#include "AdvertCard.h"
#include "engine/base/FinishCreate.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

namespace {

// The scene's scale and offset that put it above the banner's strip, its shape kept.
struct Fit {
    float scale;
    qz::Vec2 offset;
};

Fit stripFit() {
    const qz::Size window = qz::Director::getInstance()->getWinSize();
    // A window no taller than the strip would give a zero or negative scale, so the scene is left
    // as it is.
    if (window.height <= AdvertOverlay::BANNER_HEIGHT) {
        return {1.f, qz::Vec2::ZERO};
    }
    // A 720 by 1200 window gives 1156 / 1200, about 0.963, and an offset of (13.2, 44): the width
    // freed by the scaling is split between the two sides.
    const float scale = (window.height - AdvertOverlay::BANNER_HEIGHT) / window.height;
    return {scale, qz::Vec2(window.width * (1.f - scale) / 2.f, AdvertOverlay::BANNER_HEIGHT)};
}

// Scale 1 with a zero offset puts a node back at the origin, since the anchor term vanishes; that
// is how a fit is undone.
void place(qz::Node* node, float scale, const qz::Vec2& offset) {
    node->setScale(scale);
    // Scaled about its anchor; the offset is where its corner goes.
    node->setPosition(offset - node->getAnchorPointInPoints() * (1.f - scale));
}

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
    // Needs _banner set. While the overlay is in no scene this changes nothing, and the next
    // advance() does the fitting.
    keepStripFree();
    tell("advert: banner shown");
}

void AdvertOverlay::hideBanner() {
    if (_banner != nullptr) {
        _banner->removeFromParent();
        // Cleared before keepStripFree(), which reads _banner to decide whether the scene stays
        // shrunk.
        _banner = nullptr;
        keepStripFree();
        tell("advert: banner hidden");
    }
}

void AdvertOverlay::showInterstitial(float delay) {
    if (!isCardUpOrDue()) {
        // A negative delay becomes 0, because a negative _interstitialDue means that none is due;
        // the card then comes up on the next advance().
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
        // Cleared before onWatched() runs, so that the callback can ask for another card without
        // being refused.
        _card = nullptr;
        tell("advert: closed");
        if (watched && onWatched) {
            onWatched();
        }
    });
    if (_card != nullptr) {
        // Above the banner, which is added at 0.
        addChild(_card, 1);
        tell(kind == AdvertCard::Kind::REWARDED_VIDEO ? "advert: rewarded shown"
                                                      : "advert: interstitial shown");
    }
}

void AdvertOverlay::advance(float dt) {
    // Done first, so that a card falling due comes up in the scene now running.
    followRunningScene();
    if (_interstitialDue >= 0.f) {
        _interstitialDue -= dt;
        if (_interstitialDue <= 1e-4f) {
            _interstitialDue = -1.f;
            showCard(AdvertCard::Kind::INTERSTITIAL, nullptr);
            // The new card starts counting on the next frame; this frame's time step belongs to
            // the delay.
            return;
        }
    }
    if (_card != nullptr) {
        _card->advance(dt);
    }
}

void AdvertOverlay::followRunningScene() {
    qz::Scene* running = qz::Director::getInstance()->getRunningScene();
    if (getParent() != running) {
        // With no running scene the overlay stays without a parent until one appears.
        leaveScene();
        if (running != nullptr) {
            running->addChild(this, Z_ORDER);
        }
    }
    keepStripFree();
}

void AdvertOverlay::keepStripFree() {
    auto* scene = dynamic_cast<qz::Scene*>(getParent());
    // A transition draws its two scenes as they are.
    const bool wanted = _banner != nullptr && scene != nullptr &&
                        dynamic_cast<qz::TransitionScene*>(scene) == nullptr;
    // Called every frame, but it touches the transforms only when the wanted state changes.
    if (wanted == _sceneFitted) {
        return;
    }
    _sceneFitted = wanted;
    const Fit fit = wanted ? stripFit() : Fit{1.f, qz::Vec2::ZERO};
    if (scene != nullptr) {
        place(scene, fit.scale, fit.offset);
    }
    // The scene maps p to s * p + o, so the overlay maps p to p / s - o / s and the two cancel
    // out. With s about 0.963 and o (13.2, 44), the overlay gets a scale of about 1.038 and an
    // offset of about (-13.7, -45.7).
    place(this, 1.f / fit.scale, fit.offset * (-1.f / fit.scale));
}

void AdvertOverlay::leaveScene() {
    if (_sceneFitted) {
        // The old scene gets its full size back while getParent() still names it.
        if (getParent() != nullptr) {
            place(getParent(), 1.f, qz::Vec2::ZERO);
        }
        place(this, 1.f, qz::Vec2::ZERO);
        _sceneFitted = false;
    }
    removeFromParentAndCleanup(false);
}

void AdvertOverlay::shutDown() {
    leaveScene();
    // Named with its class because the overlay's own cleanup() does nothing.
    Node::cleanup();
}
