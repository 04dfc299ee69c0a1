/*
 * Runs the native bridge against Java classes in a VM inside the test process and checks calls in
 * both directions. A recorder on the Java side notes the calls it gets, and takeCalls brings them
 * back as lines of text to compare. A test calls start before it uses the bridge, and TearDown
 * searches the captured output for the VM's warnings. Since a process can hold just one VM in its
 * life, each test needs a process of its own.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

#include "OutputCapture.h"
#include "TestJvm.h"
#include "data/GameData.h"
#include "dialog/ShopDialog.h"
#include "engine/platform/UserDefault.h"
#include "platform/AdsControl.h"
#include "platform/VemoBridge.h"

namespace {

const char* const kRecorder = "com/quenzel/game/test/Recorder";
// Must stay above the two class paths: these strings are built in the order they are written, and
// both are made from this one.
const std::string kClasses = QZ_JNI_CLASSES;
const std::string kHost = kClasses + "/host:" + kClasses + "/test";
const std::string kHostWithoutAds = kClasses + "/host-no-ads:" + kClasses + "/test";

// The search goes on one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// Each test starts its own VM, with the real host classes on its class path, and loads the
// bridge into it; everything written meanwhile is checked for -Xcheck:jni's warnings.
class JniBridgeTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // Puts the real streams back before the text is echoed, so that the echo and any failure
        // below reach the test log.
        const std::string output = capture.finish();
        std::fputs(output.c_str(), stderr);
        EXPECT_EQ(count(output, "WARNING in native method"), 0u) << "-Xcheck:jni warned";
    }

    // Without recording, the recorder is not installed, and the host's own methods answer and
    // print.
    void start(const std::string& classPath, bool recording) {
        jvm = std::make_unique<TestJvm>(classPath);
        jvm->loadBridge();
        if (recording) {
            jvm->callStatic(kRecorder, "install", "()V");
        }
    }

    // Must also empty the list: the table test calls it after each row and expects that row's line
    // alone.
    std::string takeCalls() { return jvm->callStaticString(kRecorder, "takeCalls"); }

    // Declared before the VM so that the capture is running when the VM starts and is destroyed
    // after the TestJvm object.
    OutputCapture capture;
    std::unique_ptr<TestJvm> jvm;
};

TEST_F(JniBridgeTest, EachOperationReachesItsJavaMethodWithItsArguments) {
    struct Case {
        std::function<void()> call;
        std::string expected;
    };
    // The float must arrive in Java as a float: 0.8f widened to a double would print as
    // 0.800000011920929 instead of 0.8. Both classes' delay calls are expected to end in the same
    // Java method.
    const Case cases[] = {
        {[] { VemoBridge::sendUMEvent(12, 1); }, "sendLevelLog 12 1\n"},
        {[] { VemoBridge::sendUMEvent(-3, 2); }, "sendLevelLog -3 2\n"},
        {[] { VemoBridge::showRewardVideoAds(); }, "showRewardVideoAds\n"},
        {[] { VemoBridge::delayShowInterstitialAd(0.8f, 0); }, "delayShowInterstitial 0.8 0\n"},
        {[] { AdsControl::delayFullAds(0.1f, 7); }, "delayShowInterstitial 0.1 7\n"},
        {[] { AdsControl::delayFullAds(0.0f, 0); }, "delayShowInterstitial 0.0 0\n"},
        {[] { VemoBridge::showBanner(); }, "showBanner\n"},
        {[] { VemoBridge::hideBanner(); }, "hideBanner\n"},
        {[] { VemoBridge::rateApp(); }, "rateApp\n"},
        {[] { VemoBridge::exitCP(); }, "exitAlert\n"},
        {[] { VemoBridge::showPopWindow(); }, "showPopWindow\n"},
        {[] { VemoBridge::hasInterstitialAd(); }, "hasInterstitial\n"},
        {[] { VemoBridge::hasRewardVideoAds(); }, "hasRewardVideoAds\n"},
    };
    start(kHost, true);
    for (const Case& c : cases) {
        c.call();
        EXPECT_EQ(takeCalls(), c.expected);
    }
}

TEST_F(JniBridgeTest, ACallFromAThreadTheVmDoesNotKnowReachesJava) {
    start(kHost, true);
    // As the engine's thread, started by the app and never attached by it.
    std::thread engine([] {
        VemoBridge::showBanner();
        VemoBridge::sendUMEvent(4, 0);
    });
    // Joined before the calls are taken, so both are complete. They come from one thread, so their
    // order is fixed.
    engine.join();
    EXPECT_EQ(takeCalls(), "showBanner\nsendLevelLog 4 0\n");
}

TEST_F(JniBridgeTest, QueriesAnswerWhatJavaAnswers) {
    start(kHost, true);
    // Both answers are tried in one VM, which rules out a fixed result and one remembered from the
    // first query.
    for (bool ready : {true, false}) {
        jvm->callStatic(kRecorder, "answer", "(Z)V", static_cast<jboolean>(ready));
        EXPECT_EQ(VemoBridge::hasInterstitialAd(), ready);
        EXPECT_EQ(VemoBridge::hasRewardVideoAds(), ready);
    }
}

TEST_F(JniBridgeTest, HostWithoutAdsControllerAnswersFalseAndReachesTheOthers) {
    start(kHostWithoutAds, false);
    // The second round repeats the same five calls, and the missing class must still be reported
    // only once.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(VemoBridge::hasRewardVideoAds());
        EXPECT_FALSE(VemoBridge::hasInterstitialAd());
        VemoBridge::showRewardVideoAds();
        AdsControl::delayFullAds(0.8f, 0);
        VemoBridge::showBanner();
    }
    // This call must get through although another class is missing. With no recorder installed,
    // the host's own output proves it.
    VemoBridge::rateApp();
    const std::string output = capture.text();
    // Looked up once and remembered as missing.
    EXPECT_EQ(count(output, "no class com/quenzel/game/AdsController"), 1u);
    EXPECT_EQ(count(output, "store page asked for"), 1u);
}

TEST_F(JniBridgeTest, AJavaMethodThatThrowsDoesNotBreakTheNextCall) {
    start(kHost, true);
    // With true as the standing answer, the false below can come only from the exception, and the
    // true after it shows that the next query works normally.
    jvm->callStatic(kRecorder, "answer", "(Z)V", JNI_TRUE);
    jvm->callStaticWithText(kRecorder, "throwIn", "showBanner");
    VemoBridge::showBanner();
    VemoBridge::hideBanner();
    jvm->callStaticWithText(kRecorder, "throwIn", "hasRewardVideoAds");
    EXPECT_FALSE(VemoBridge::hasRewardVideoAds());
    EXPECT_TRUE(VemoBridge::hasInterstitialAd());
    // The two calls that threw are listed as well, so the recorder notes a call before it throws.
    EXPECT_EQ(takeCalls(), "showBanner\nhideBanner\nhasRewardVideoAds\nhasInterstitial\n");
    // Each exception is described where the host's developer sees it.
    EXPECT_EQ(count(capture.text(), "recorder told to throw"), 2u);
}

TEST_F(JniBridgeTest, RewardedVideoFinishFromJavaPaysOnlyWhileAShopExists) {
    // The process id keeps test processes that run side by side from sharing a store.
    const std::string store = ::testing::TempDir() + "jni_bridge_" + std::to_string(::getpid());
    qz::UserDefault::setStorePath(store + ".db");
    start(kHost, true);
    // Finished three times: before the shop exists, while it exists and after its release. Gold
    // equal to a single offer means that just one of the three paid.
    jvm->callStatic(kRecorder, "finishRewardedVideo", "()V");
    // Only its existence matters to the reward, so the shop is not built.
    auto* shop = new ShopDialog();
    jvm->callStatic(kRecorder, "finishRewardedVideo", "()V");
    // Drops the reference that new gave, so the shop is gone before the last finish arrives.
    shop->release();
    jvm->callStatic(kRecorder, "finishRewardedVideo", "()V");
    EXPECT_EQ(GameData::getInstance()->gold, ShopDialog::kOfferGold[0]);
    delete GameData::_instance;
    qz::UserDefault::destroyInstance();
    std::remove((store + ".db").c_str());
}

}  // namespace
