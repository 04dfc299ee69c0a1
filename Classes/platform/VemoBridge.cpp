/*
 * Maps each host service to one static call, made by class and method name through JniCalls. The
 * names are plain strings, so a misspelt one still compiles and shows up only as a call without
 * effect.
 */
#include "platform/VemoBridge.h"

#include "platform/JniCalls.h"

void VemoBridge::sendUMEvent(int level, int kind) {
    callStaticVoidMethodWithIntAndInt(kAppActivity, "sendLevelLog", level, kind);
}

// False can mean that no advert is ready or that the host could not be asked; the caller cannot
// tell which.
bool VemoBridge::hasInterstitialAd() {
    return callStaticBoolMethodBoolean(kAdsController, "hasInterstitial");
}

bool VemoBridge::hasRewardVideoAds() {
    return callStaticBoolMethodBoolean(kAdsController, "hasRewardVideoAds");
}

void VemoBridge::showRewardVideoAds() {
    callStaticVoidMethod(kAdsController, "showRewardVideoAds");
}

void VemoBridge::delayShowInterstitialAd(float delay, int flag) {
    callStaticVoidMethodWithFloatInt(kAdsController, "delayShowInterstitial", delay, flag);
}

void VemoBridge::showBanner() {
    callStaticVoidMethod(kAdsController, "showBanner");
}

void VemoBridge::hideBanner() {
    callStaticVoidMethod(kAdsController, "hideBanner");
}

void VemoBridge::rateApp() {
    callStaticVoidMethod(kCPController, "rateApp");
}

void VemoBridge::exitCP() {
    callStaticVoidMethod(kCPController, "exitAlert");
}

void VemoBridge::showPopWindow() {
    callStaticVoidMethod(kCPController, "showPopWindow");
}
