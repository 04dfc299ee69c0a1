/*
 * Checks that the static calls of VemoBridge and AdsControl arrive at the installed host with the
 * right class, method, signature and arguments. A RecordingHost takes the place of the platform:
 * it turns a call into one line of text and appends it to the fixture's list, which the tests
 * compare. The host is installed globally through HostMethods, so it must be removed before the
 * fixture and its list go away. A host that lacks the class, or no host at all, must make queries
 * answer false and other calls do nothing.
 */
#include "platform/VemoBridge.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/HostMethods.h"
#include "platform/AdsControl.h"

namespace {

// A host that writes down every call; it has only the classes it is given.
class RecordingHost : public qz::HostMethods {
  public:
    // The list is borrowed, not owned, and must outlive the host; the class names are kept as the
    // host's own copy.
    RecordingHost(std::vector<std::string>* calls, std::vector<std::string> classes, bool answer)
        : _calls(calls), _classes(std::move(classes)), _answer(answer) {}

    bool callVoid(const char* classPath, const char* method) override {
        return record(classPath, std::string(method) + " ()V");
    }
    bool callBool(const char* classPath, const char* method, bool* result) override {
        // For an unknown class the result is left untouched, so the caller has to look at the
        // returned flag before using it.
        if (!record(classPath, std::string(method) + " ()Z")) {
            return false;
        }
        *result = _answer;
        return true;
    }
    bool callVoidFloatInt(const char* classPath, const char* method, float f, int i) override {
        // to_string prints a float with six decimals, which is why 0.8f is expected as 0.800000.
        return record(classPath, std::string(method) + " (FI)V " + std::to_string(f) + " " +
                                     std::to_string(i));
    }
    bool callVoidIntInt(const char* classPath, const char* method, int a, int b) override {
        return record(classPath, std::string(method) + " (II)V " + std::to_string(a) + " " +
                                     std::to_string(b));
    }

  private:
    bool record(const char* classPath, const std::string& call) {
        for (const std::string& known : _classes) {
            if (known == classPath) {
                // Keeps what follows the last slash of the class path. Without a slash, npos + 1
                // wraps to 0 and the whole name is kept. Nothing is recorded for an unknown class.
                _calls->push_back(known.substr(known.rfind('/') + 1) + "." + call);
                return true;
            }
        }
        return false;
    }

    std::vector<std::string>* _calls;
    std::vector<std::string> _classes;
    bool _answer;
};

class VemoBridgeTest : public ::testing::Test {
  protected:
    // The installed host points into this fixture's list, so it is removed while the list still
    // exists.
    void TearDown() override { qz::HostMethods::install(nullptr); }

    void installHost(std::vector<std::string> classes, bool answer) {
        qz::HostMethods::install(
            std::make_unique<RecordingHost>(&calls, std::move(classes), answer));
    }

    std::vector<std::string> calls;
};

const std::vector<std::string> kAllClasses = {VemoBridge::kAppActivity, VemoBridge::kAdsController,
                                              VemoBridge::kCPController};

TEST_F(VemoBridgeTest, EachOperationReachesItsHostMethodWithItsArguments) {
    struct Case {
        std::function<void()> call;
        std::string expected;
    };
    const Case cases[] = {
        {[] { VemoBridge::sendUMEvent(12, 1); }, "AppActivity.sendLevelLog (II)V 12 1"},
        {[] { VemoBridge::showRewardVideoAds(); }, "AdsController.showRewardVideoAds ()V"},
        {[] { VemoBridge::delayShowInterstitialAd(0.8f, 0); },
         "AdsController.delayShowInterstitial (FI)V 0.800000 0"},
        {[] { AdsControl::delayFullAds(1.5f, 0); },
         "AdsController.delayShowInterstitial (FI)V 1.500000 0"},
        {[] { VemoBridge::showBanner(); }, "AdsController.showBanner ()V"},
        {[] { VemoBridge::hideBanner(); }, "AdsController.hideBanner ()V"},
        {[] { VemoBridge::rateApp(); }, "CPController.rateApp ()V"},
        {[] { VemoBridge::exitCP(); }, "CPController.exitAlert ()V"},
        {[] { VemoBridge::showPopWindow(); }, "CPController.showPopWindow ()V"},
        {[] { VemoBridge::hasInterstitialAd(); }, "AdsController.hasInterstitial ()Z"},
        {[] { VemoBridge::hasRewardVideoAds(); }, "AdsController.hasRewardVideoAds ()Z"},
    };
    installHost(kAllClasses, true);
    for (const Case& c : cases) {
        // Starting from an empty list, the comparison below also proves that the operation made
        // exactly one host call.
        calls.clear();
        c.call();
        EXPECT_EQ(calls, std::vector<std::string>{c.expected});
    }
}

TEST_F(VemoBridgeTest, QueriesAnswerWhatTheHostAnswersAndFalseWithoutIt) {
    installHost(kAllClasses, true);
    EXPECT_TRUE(VemoBridge::hasInterstitialAd());
    EXPECT_TRUE(VemoBridge::hasRewardVideoAds());
    installHost(kAllClasses, false);
    EXPECT_FALSE(VemoBridge::hasInterstitialAd());
    EXPECT_FALSE(VemoBridge::hasRewardVideoAds());
    // A host without the advert class, and no host at all: no call lands, nothing breaks.
    for (bool withHost : {true, false}) {
        // Drops the queries recorded above, so the final emptiness check covers this round alone.
        calls.clear();
        if (withHost) {
            // This host would answer true, so a false from the queries shows that the missing
            // class decided the result and not the host's answer.
            installHost({VemoBridge::kAppActivity, VemoBridge::kCPController}, true);
        } else {
            qz::HostMethods::install(nullptr);
        }
        EXPECT_FALSE(VemoBridge::hasRewardVideoAds());
        EXPECT_FALSE(VemoBridge::hasInterstitialAd());
        VemoBridge::showRewardVideoAds();
        VemoBridge::showBanner();
        EXPECT_TRUE(calls.empty());
    }
}

}  // namespace
