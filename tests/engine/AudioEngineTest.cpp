/*
 * Checks which backend calls the static audio interface makes for each request, and what it
 * reports back to the caller. The fixture installs a fresh recorder before a test, and tests that
 * need sounds first create small files under the temporary store's res folder. Requests name a
 * sound relative to res, while the recorded calls carry the full path that the lookup found.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/headless/AudioRecorder.h"
#include "engine/platform/AudioEngine.h"
#include "support/TempStore.h"

using qz::AudioCall;
using qz::AudioEngine;

namespace {
class AudioEngineTest : public TempStoreTest {
  protected:
    void SetUp() override {
        TempStoreTest::SetUp();
        auto recorder = std::make_unique<qz::AudioRecorder>();
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
        calls = recorder.get();
        AudioEngine::setBackend(std::move(recorder));
    }
    void TearDown() override {
        AudioEngine::setBackend(nullptr);
        TempStoreTest::TearDown();
    }

    // Makes a sound file the lookup can find and returns its full path.
    std::string addSound(const std::string& name) {
        const std::string path = dir + "/res/" + name;
        // An ofstream does not create folders, so without this the write would fail silently for a
        // name such as music/tune.mp3.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // its path is returned.
        std::ofstream(path) << "ID3";
        return path;
    }

    // Borrowed from the unique_ptr handed to the engine, so use it only while that backend stays
    // installed.
    qz::AudioRecorder* calls = nullptr;
};
}  // namespace

TEST_F(AudioEngineTest, RecordsWhatWasAskedInOrder) {
    const std::string tune = addSound("music/tune.mp3");
    const std::string pop = addSound("sound/pop.mp3");
    AudioEngine::preloadMusic("music/tune.mp3");
    AudioEngine::preloadEffect("sound/pop.mp3");
    // Above the range: the call expected below holds 1.0, so the volume is capped before it is
    // recorded.
    AudioEngine::setMusicVolume(1.5f);
    AudioEngine::setEffectsVolume(0.25f);
    AudioEngine::playMusic("music/tune.mp3");
    const int first = AudioEngine::playEffect("sound/pop.mp3");
    const int second = AudioEngine::playEffect("sound/pop.mp3", false, 1.0f, 0.0f, 0.5f);
    AudioEngine::stopEffect(first);
    AudioEngine::stopAllEffects();
    AudioEngine::pauseMusic();
    AudioEngine::resumeMusic();
    AudioEngine::stopMusic();

    EXPECT_NE(first, AudioEngine::kInvalidAudioId);
    EXPECT_NE(second, first);
    // The flag after the path is true for music played with default arguments. The last number is
    // the volume, so the 0.5 passed as fifth argument of playEffect lands there, and stop_effect
    // uses the same slot for the effect id as a float.
    const std::vector<AudioCall> expected = {
        {"preload_music", tune},
        {"preload_effect", pop},
        {"music_volume", "", false, 1.0f},
        {"effects_volume", "", false, 0.25f},
        {"play_music", tune, true},
        {"play_effect", pop, false, 1.0f},
        {"play_effect", pop, false, 0.5f},
        {"stop_effect", "", false, static_cast<float>(first)},
        {"stop_all_effects", ""},
        {"pause_music", ""},
        {"resume_music", ""},
        {"stop_music", ""},
    };
    EXPECT_EQ(calls->getCalls(), expected);
}

TEST_F(AudioEngineTest, MusicPlaysUntilPausedOrStopped) {
    addSound("music/tune.mp3");
    EXPECT_FALSE(AudioEngine::isMusicPlaying());
    AudioEngine::playMusic("music/tune.mp3");
    EXPECT_TRUE(AudioEngine::isMusicPlaying());
    AudioEngine::pauseMusic();
    EXPECT_FALSE(AudioEngine::isMusicPlaying());
    AudioEngine::resumeMusic();
    EXPECT_TRUE(AudioEngine::isMusicPlaying());
    AudioEngine::stopMusic();
    // Stopping forgets the tune, unlike pausing, so this resume has nothing to start again.
    AudioEngine::resumeMusic();
    EXPECT_FALSE(AudioEngine::isMusicPlaying());
}

TEST_F(AudioEngineTest, MissingFileIsReportedOnceAndStaysSilent) {
    addSound("music/tune.mp3");
    AudioEngine::playMusic("music/tune.mp3");
    // Drops the calls of the successful start, so that the comparison at the end sees only what
    // the missing files caused.
    calls->clearCalls();

    testing::internal::CaptureStderr();
    EXPECT_EQ(AudioEngine::playEffect("sound/missing_effect.mp3"), AudioEngine::kInvalidAudioId);
    AudioEngine::playEffect("sound/missing_effect.mp3");
    AudioEngine::preloadEffect("sound/missing_effect.mp3");
    AudioEngine::playMusic("music/missing_tune.mp3");
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_NE(err.find("\"sound/missing_effect.mp3\" not found"), std::string::npos) << err;
    EXPECT_NE(err.find(dir + "/res/"), std::string::npos) << err;
    EXPECT_NE(err.find("\"music/missing_tune.mp3\""), std::string::npos) << err;
    // The second search starts one past the first hit. Two plays and a preload asked for this
    // effect, yet its name may appear only once.
    EXPECT_EQ(err.find("missing_effect", err.find("missing_effect") + 1), std::string::npos)
        << "reported more than once: " << err;
    // The tune asked for is missing, so the one before must not go on in its place.
    const std::vector<AudioCall> expected = {{"stop_music", ""}};
    EXPECT_EQ(calls->getCalls(), expected);
    EXPECT_FALSE(AudioEngine::isMusicPlaying());
}

TEST_F(AudioEngineTest, WithoutAnInstalledBackendRequestsAreRecorded) {
    AudioEngine::setBackend(nullptr);
    EXPECT_NE(dynamic_cast<qz::AudioRecorder*>(AudioEngine::getBackend()), nullptr);
}
