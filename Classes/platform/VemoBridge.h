#pragma once

// The host's services, one static call each: level log, adverts, rating, exit prompt and the
// promotional window.
class VemoBridge {
  public:
    // JNI class paths of the host classes.
    static constexpr const char* kAppActivity = "com/quenzel/game/AppActivity";
    static constexpr const char* kAdsController = "com/quenzel/game/AdsController";
    static constexpr const char* kCPController = "com/quenzel/game/CPController";

    VemoBridge() = delete;

    // kind 0: level started, 1: won, 2: lost.
    static void sendUMEvent(int level, int kind);
    static bool hasInterstitialAd();
    static bool hasRewardVideoAds();
    // The reward arrives later through RewardedVideoFinish.
    static void showRewardVideoAds();
    static void delayShowInterstitialAd(float delay, int flag);
    static void showBanner();
    static void hideBanner();
    static void rateApp();
    static void exitCP();
    static void showPopWindow();
};
