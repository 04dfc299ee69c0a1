#pragma once

#include <functional>
#include <limits>
#include <string>

#include "AdvertCard.h"
#include "engine/scene/Node.h"

// What the desktop host draws over the game: the banner strip and at most one advert card. It
// belongs to the host, not to a scene: it moves onto whichever scene runs, and a scene that ends
// does not stop it. The banner keeps its strip to itself: while it shows, the running scene is
// drawn a little smaller, above the strip, so that it covers nothing of the game.
class AdvertOverlay : public qz::Node {
  public:
    // Above anything a scene adds.
    static constexpr int Z_ORDER = std::numeric_limits<int>::max();
    static constexpr float BANNER_HEIGHT = 44.f;

    // `report`, when set, hears each advert coming up and going away ("advert: banner shown",
    // "advert: interstitial shown", "advert: closed").
    using Report = std::function<void(const std::string& line)>;
    static AdvertOverlay* create(Report report = nullptr);

    void showBanner();
    void hideBanner();
    bool isBannerShown() const { return _banner != nullptr; }
    // The card comes up after `delay` seconds; asked for while a card is up or due, nothing
    // happens.
    void showInterstitial(float delay);
    // `onWatched` runs when the video has been watched to the end; asked for while a card is up or
    // due, nothing happens.
    void showRewardedVideo(std::function<void()> onWatched);
    // Null while no card is up.
    AdvertCard* getCard() const { return _card; }

    // Once a frame: follows the running scene, then counts down.
    void advance(float dt);
    // The host's overlay outlives the scenes it visits.
    void cleanup() override {}
    // Leaves the scene and drops the overlay's listeners; for the host's end.
    void shutDown();

  private:
    AdvertOverlay() = default;
    void followRunningScene();
    // The scene the overlay is in fitted above the banner's strip while the banner shows, and put
    // back when it hides or the overlay moves on; the overlay itself drawn as if it were not.
    void keepStripFree();
    void leaveScene();
    void showCard(AdvertCard::Kind kind, std::function<void()> onWatched);
    void tell(const char* line) const;
    bool isCardUpOrDue() const { return _card != nullptr || _interstitialDue >= 0.f; }

    Report _report;
    qz::LayerColor* _banner = nullptr;
    // The overlay's scene is drawn above the banner's strip.
    bool _sceneFitted = false;
    AdvertCard* _card = nullptr;
    // Seconds until the requested interstitial; negative when none is due.
    float _interstitialDue = -1.f;
};
