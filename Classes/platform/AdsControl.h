#pragma once

// The one way game code asks for an interstitial.
class AdsControl {
  public:
    AdsControl() = delete;

    static void delayFullAds(float delay, int flag);
};
