/*
 * Forwards interstitial requests to VemoBridge with delay and flag unchanged.
 */
#include "platform/AdsControl.h"

#include "platform/VemoBridge.h"

void AdsControl::delayFullAds(float delay, int flag) {
    VemoBridge::delayShowInterstitialAd(delay, flag);
}
