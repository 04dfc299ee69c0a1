package com.quenzel.game;

import java.util.logging.Logger;

/**
 * The game's adverts: a banner, full-screen interstitials and rewarded videos. The game calls the
 * static methods on its own thread; an app puts its advert network behind them with
 * {@link #setAds}.
 */
public final class AdsController {
    /** What an advert network does for the game. */
    public interface Ads {
        boolean hasInterstitial();

        boolean hasRewardVideoAds();

        /**
         * Shows a rewarded video. When it has been watched to the end, call
         * {@link AdsController#RewardedVideoFinish} on the game's thread.
         */
        void showRewardVideoAds();

        /** Shows an interstitial after {@code delay} seconds; the game passes flag 0. */
        void delayShowInterstitial(float delay, int flag);

        void showBanner();

        void hideBanner();
    }

    private static final Logger LOG = Logger.getLogger(AdsController.class.getName());

    /** Until the app sets its network, no advert is ever ready and requests are logged. */
    private static volatile Ads ads = new Ads() {
        @Override
        public boolean hasInterstitial() {
            return false;
        }

        @Override
        public boolean hasRewardVideoAds() {
            return false;
        }

        @Override
        public void showRewardVideoAds() {
            LOG.info("rewarded video asked for; no advert network is set");
        }

        @Override
        public void delayShowInterstitial(float delay, int flag) {
            LOG.info("interstitial asked for in " + delay + " s; no advert network is set");
        }

        @Override
        public void showBanner() {
            LOG.info("banner shown");
        }

        @Override
        public void hideBanner() {
            LOG.info("banner hidden");
        }
    };

    private AdsController() {}

    public static void setAds(Ads network) {
        ads = network;
    }

    public static boolean hasInterstitial() {
        return ads.hasInterstitial();
    }

    public static boolean hasRewardVideoAds() {
        return ads.hasRewardVideoAds();
    }

    public static void showRewardVideoAds() {
        ads.showRewardVideoAds();
    }

    public static void delayShowInterstitial(float delay, int flag) {
        ads.delayShowInterstitial(delay, flag);
    }

    public static void showBanner() {
        ads.showBanner();
    }

    public static void hideBanner() {
        ads.hideBanner();
    }

    /** Pays out a watched rewarded video; call it on the game's thread only. */
    public static native void RewardedVideoFinish();
}
