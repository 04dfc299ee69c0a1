// The library's JNI entry points: the VM loads the library (the game's start), and the host's
// adverts report a watched rewarded video.
#include <jni.h>

#include <memory>

#include "JniHost.h"
#include "core/AppInit.h"
#include "platform/RewardedVideo.h"
#include "platform/VemoBridge.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    auto host = std::make_unique<qz::JniHost>(vm);
    // Here the class loader is the app's; the engine's thread will not see its classes.
    host->preload(
        {VemoBridge::kAppActivity, VemoBridge::kAdsController, VemoBridge::kCPController});
    qz::HostMethods::install(std::move(host));
    // The engine's host then drives the delegate made here.
    quenzelAppInit();
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL Java_com_quenzel_game_AdsController_RewardedVideoFinish(JNIEnv*,
                                                                                          jclass) {
    RewardedVideoFinish();
}
