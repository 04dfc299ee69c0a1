/*
 * Answers the game's host calls on the desktop from a table of functions. The constructor fills
 * the table; each typed entry point packs its values into Arguments and hands call() a fixed
 * signature, and class, method and signature together form the key looked up. Advert requests go
 * to the overlay, level logs to the analytics file and the exit question to a prompt over the
 * running scene, while the remaining ones are only logged. The scheduler drives the overlay every
 * frame until the destructor stops it.
 */
#include "DesktopHost.h"

#include <cstdio>
#include <utility>

#include "AdvertOverlay.h"
#include "HostExitPrompt.h"
#include "data/SoundManager.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Scene.h"
#include "platform/RewardedVideo.h"
#include "platform/VemoBridge.h"

namespace {

// The signature is part of the key, as in "<class>.delayShowInterstitial(FI)V", so a call with
// other argument types does not match.
std::string keyOf(const char* classPath, const char* method, const char* signature) {
    return std::string(classPath) + "." + method + signature;
}

// The host's log, on stderr, for what the desktop has no counterpart of.
bool logLine(const char* method, const char* action) {
    std::fprintf(stderr, "quenzel: %s: would %s\n", method, action);
    // Every entry in the table has to return a bool; for a void method the value is dropped.
    return false;
}

// Under the host's overlay, over anything a scene adds.
constexpr int kExitPromptZ = AdvertOverlay::Z_ORDER - 1;

}  // namespace

// The later initialisers read _settings, as the parameter has been moved from, so the class has to
// declare _settings ahead of _analytics and _overlay.
DesktopHost::DesktopHost(Settings settings)
    : _settings(std::move(settings)),
      _analytics(_settings.dataDir.empty() ? "" : _settings.dataDir + "/analytics.log"),
      _overlay(AdvertOverlay::create(_settings.report)) {
    // The overlay leaves one parent before it joins the next; this reference keeps it alive in
    // between.
    _overlay->retain();
    qz::Director::getInstance()->getScheduler()->scheduleUpdate(
        this, 0, false, [this](float dt) { _overlay->advance(dt); });
    addAdvertMethods();
    addOtherMethods();
}

DesktopHost::~DesktopHost() {
    // The scheduled update uses _overlay, so it is stopped before the overlay is shut down and
    // released.
    qz::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    _overlay->shutDown();
    _overlay->release();
    if (_exitPrompt != nullptr) {
        _exitPrompt->release();
    }
}

// A prompt that has been dismissed is still retained here but has no parent. It counts as absent,
// which lets askToQuit() ask again.
HostExitPrompt* DesktopHost::getExitPrompt() const {
    return _exitPrompt != nullptr && _exitPrompt->getParent() != nullptr ? _exitPrompt : nullptr;
}

void DesktopHost::askToQuit() {
    if (!_settings.askBeforeQuit) {
        if (_settings.quit) {
            _settings.quit();
        }
        return;
    }
    qz::Scene* scene = qz::Director::getInstance()->getRunningScene();
    // One question at a time, and none without a scene to show it on.
    if (getExitPrompt() != nullptr || scene == nullptr) {
        return;
    }
    // Only a dismissed prompt can be left at this point; its reference is dropped before the
    // pointer is replaced.
    if (_exitPrompt != nullptr) {
        _exitPrompt->release();
    }
    _exitPrompt = HostExitPrompt::create(EXIT_QUESTION, _settings.quit);
    if (_exitPrompt == nullptr) {
        std::fprintf(stderr,
                     "quenzel: exitAlert: cannot ask \"%s\" without the message dialog's layout; "
                     "close the window to quit\n",
                     EXIT_QUESTION);
        return;
    }
    // Balanced by the release before the next prompt or in the destructor.
    _exitPrompt->retain();
    // Sounded as the game's own dialogs are.
    SoundManager::playEffectSound(SoundManager::game_window);
    _exitPrompt->show(scene, kExitPromptZ);
}

void DesktopHost::addAdvertMethods() {
    const char* ads = VemoBridge::kAdsController;
    // Copied into the functions below, so the setting is fixed when the table is filled.
    const bool available = _settings.adsAvailable;
    add(ads, "hasInterstitial", "()Z", [available](const Arguments&) { return available; });
    add(ads, "hasRewardVideoAds", "()Z", [available](const Arguments&) { return available; });
    add(ads, "delayShowInterstitial", "(FI)V", [this, available](const Arguments& arguments) {
        if (available) {
            // Only the delay is used; the integer in arguments.a is ignored.
            _overlay->showInterstitial(arguments.f);
        }
        return false;
    });
    add(ads, "showRewardVideoAds", "()V", [this, available](const Arguments&) {
        if (available) {
            // The same function that the Android entry point calls; here it runs only if the card
            // reports the video as watched.
            _overlay->showRewardedVideo(RewardedVideoFinish);
        }
        return false;
    });
    add(ads, "showBanner", "()V", [this, available](const Arguments&) {
        if (available) {
            _overlay->showBanner();
        }
        return false;
    });
    add(ads, "hideBanner", "()V", [this](const Arguments&) {
        // Needs no check of `available`: with no banner up, the overlay does nothing.
        _overlay->hideBanner();
        return false;
    });
}

void DesktopHost::addOtherMethods() {
    add(VemoBridge::kAppActivity, "sendLevelLog", "(II)V", [this](const Arguments& arguments) {
        _analytics.append(arguments.a, arguments.b);
        return false;
    });
    const char* cp = VemoBridge::kCPController;
    add(cp, "rateApp", "()V",
        [](const Arguments&) { return logLine("rateApp", "open the store page"); });
    add(cp, "showPopWindow", "()V",
        [](const Arguments&) { return logLine("showPopWindow", "show the promotional window"); });
    add(cp, "exitAlert", "()V", [this](const Arguments&) {
        askToQuit();
        return false;
    });
}

// Adding the same class, method and signature again replaces the earlier function.
void DesktopHost::add(const char* classPath, const char* method, const char* signature,
                      Method body) {
    _methods[keyOf(classPath, method, signature)] = std::move(body);
}

// The return value tells whether the host has the method; the method's own answer goes to
// `result`. For an unknown method `result` is left untouched, so a caller has to look at the
// return value first.
bool DesktopHost::call(const char* classPath, const char* method, const char* signature,
                       const Arguments& arguments, bool* result) {
    const auto found = _methods.find(keyOf(classPath, method, signature));
    if (found == _methods.end()) {
        return false;
    }
    const bool answer = found->second(arguments);
    if (result != nullptr) {
        *result = answer;
    }
    return true;
}

bool DesktopHost::callVoid(const char* classPath, const char* method) {
    return call(classPath, method, "()V", Arguments(), nullptr);
}

bool DesktopHost::callBool(const char* classPath, const char* method, bool* result) {
    return call(classPath, method, "()Z", Arguments(), result);
}

bool DesktopHost::callVoidFloatInt(const char* classPath, const char* method, float f, int i) {
    Arguments arguments;
    arguments.f = f;
    // Integers fill `a` first, so a lone one is found there.
    arguments.a = i;
    return call(classPath, method, "(FI)V", arguments, nullptr);
}

// For sendLevelLog, the values 7 and 3 travel as a = 7 and b = 3 and reach the analytics log in
// that order.
bool DesktopHost::callVoidIntInt(const char* classPath, const char* method, int a, int b) {
    Arguments arguments;
    arguments.a = a;
    arguments.b = b;
    return call(classPath, method, "(II)V", arguments, nullptr);
}
