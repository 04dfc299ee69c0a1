/*
 * Checks what SoundManager asks of the audio engine by putting a recorder in place of the real
 * backend and comparing the calls it notes with an expected list, in order. The switches live both
 * in static members and in the store, so a test first writes them to the store and has them read
 * back, then acts, then looks at the record. The tests at the end cover the preload order and the
 * table that ties effect values to file names.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/headless/AudioRecorder.h"
#include "data/SoundManager.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "support/TempStore.h"

using qz::AudioCall;
using qz::AudioEngine;

namespace {
// Every sound exists (empty) in the test's resource folder, and requests are recorded.
class SoundManagerTest : public TempStoreTest {
  protected:
    void SetUp() override {
        TempStoreTest::SetUp();
        for (const char* name : SoundManager::szMusicFiles) {
            touch(name);
        }
        for (const char* name : SoundManager::szEffectFiles) {
            touch(name);
        }
        auto recorder = std::make_unique<qz::AudioRecorder>();
        // The engine takes over the recorder in the next step and leaves the local pointer empty,
        // so the plain pointer is fetched first. The fixture does not own what it points to.
        calls = recorder.get();
        AudioEngine::setBackend(std::move(recorder));
    }
    void TearDown() override {
        // Takes the recorder away from the engine, so calls must not be used from here on.
        AudioEngine::setBackend(nullptr);
        TempStoreTest::TearDown();
    }

    void touch(const std::string& name) {
        const std::filesystem::path path = pathOf(name);
        // The names carry a folder of their own, such as "sound/" or "music/", which has to exist
        // before the file can be opened for writing.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "ID3";
    }
    // Gives the full path that the recorded calls are expected to carry: "sound/a.mp3" becomes dir
    // + "/res/sound/a.mp3".
    std::string pathOf(const std::string& name) const { return dir + "/res/" + name; }

    // Starts as the application does, with the switches found in the store.
    void startWith(bool musicOn, bool effectsOn) {
        qz::UserDefault::getInstance()->setBoolForKey("bgMusicOn", musicOn);
        qz::UserDefault::getInstance()->setBoolForKey("soundEffectsOn", effectsOn);
        SoundManager::readSettings();
        // readSettings itself sets both volumes. Dropping those calls lets a test's expected list
        // begin with its own first action.
        calls->clearCalls();
    }

    std::vector<AudioCall> effectsPlayed() const {
        std::vector<AudioCall> played;
        for (const AudioCall& call : calls->getCalls()) {
            if (call.op == "play_effect") {
                played.push_back(call);
            }
        }
        return played;
    }

    qz::AudioRecorder* calls = nullptr;
};
}  // namespace

TEST_F(SoundManagerTest, FreshStoreHasBothSwitchesOnAtVolume07) {
    // Both switches start on the wrong value, so finding them on afterwards proves that
    // readSettings set them.
    SoundManager::_bgMusicOn = false;
    SoundManager::_effectsOn = false;
    SoundManager::readSettings();
    EXPECT_TRUE(SoundManager::_bgMusicOn);
    EXPECT_TRUE(SoundManager::_effectsOn);
    const std::vector<AudioCall> expected = {{"music_volume", "", false, 0.7f},
                                             {"effects_volume", "", false, 0.7f}};
    EXPECT_EQ(calls->getCalls(), expected);
}

TEST_F(SoundManagerTest, TogglesPersistAcrossRestart) {
    struct Case {
        bool toggleMusic;
        bool toggleEffects;
    };
    // Each switch is flipped alone and then both together, which would show one switch being saved
    // under the other's key.
    for (const Case& c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "music " << c.toggleMusic << " effects " << c.toggleEffects);
        // The store still holds the switches turned off in the round before, so each round has to
        // write both as on again.
        startWith(true, true);
        if (c.toggleMusic) {
            SoundManager::toggleBgMusicOn();
        }
        if (c.toggleEffects) {
            SoundManager::toggleEffectsOn();
        }
        restart();
        // The switches are static and set to on by hand here, so one that reads off below can only
        // have got that from the store.
        SoundManager::_bgMusicOn = SoundManager::_effectsOn = true;
        calls->clearCalls();
        SoundManager::readSettings();
        EXPECT_EQ(SoundManager::_bgMusicOn, !c.toggleMusic);
        EXPECT_EQ(SoundManager::_effectsOn, !c.toggleEffects);
        // A switch that is off is applied as volume 0. For {true, false} the music gets 0.0 and
        // the effects keep 0.7.
        const std::vector<AudioCall> expected = {
            {"music_volume", "", false, c.toggleMusic ? 0.0f : 0.7f},
            {"effects_volume", "", false, c.toggleEffects ? 0.0f : 0.7f}};
        EXPECT_EQ(calls->getCalls(), expected);
    }
}

TEST_F(SoundManagerTest, EffectsOffPlayNothingAndTurningThemOnIsHeardAtOnce) {
    startWith(true, false);
    SoundManager::playEffectSound(SoundManager::game_buttonclick);
    // With the switch off the request ends inside SoundManager: no effect is started, not even a
    // silent one.
    EXPECT_TRUE(calls->getCalls().empty());

    SoundManager::toggleEffectsOn();
    SoundManager::playEffectSound(SoundManager::game_buttonclick);
    // The toggle must set the volume before the effect starts. The 1.0 belongs to the play call
    // itself and is separate from the 0.7 set for all effects.
    const std::vector<AudioCall> expected = {
        {"effects_volume", "", false, 0.7f},
        {"play_effect", pathOf("sound/sound_game_buttonclick.mp3"), false, 1.0f}};
    EXPECT_EQ(calls->getCalls(), expected);
}

TEST_F(SoundManagerTest, TurningEffectsOffCutsOffThoseStillSounding) {
    startWith(true, true);
    SoundManager::playEffectSound(SoundManager::game_win);
    // Despite its name this flips the switch, so from on it turns the effects off.
    SoundManager::toggleEffectsOn();
    const std::vector<AudioCall> expected = {
        {"play_effect", pathOf("sound/sound_game_win.mp3"), false, 1.0f},
        {"stop_all_effects", ""},
        {"effects_volume", "", false, 0.0f}};
    EXPECT_EQ(calls->getCalls(), expected);
}

TEST_F(SoundManagerTest, ValuesOutsideTheTableAreIgnored) {
    startWith(true, true);
    // One below the first value, the first one past the end, and one far outside, so both bounds
    // are tried.
    for (int value : {-1, SoundManager::kEffectCount, 1000}) {
        const auto effect = static_cast<SoundManager::SoundEffect>(value);
        EXPECT_STREQ(SoundManager::getEffectFileName(effect), "") << value;
        SoundManager::playEffectSound(effect);
    }
    EXPECT_TRUE(calls->getCalls().empty());
}

TEST_F(SoundManagerTest, MusicOffStartsTheTunePausedAndTheSwitchResumesIt) {
    startWith(false, true);
    SoundManager::playBgMusic(SoundManager::musicOut);
    EXPECT_FALSE(AudioEngine::isMusicPlaying());
    // With music off the tune is still started and then paused, which leaves the toggle below
    // something to resume.
    const std::vector<AudioCall> started = {
        {"play_music", pathOf("music/sound_game_musicOut.mp3"), true}, {"pause_music", ""}};
    EXPECT_EQ(calls->getCalls(), started);

    SoundManager::toggleBgMusicOn();
    EXPECT_TRUE(AudioEngine::isMusicPlaying());
    // Only the last call is compared here; what the toggle asks for before setting the volume is
    // left open.
    EXPECT_EQ(calls->getCalls().back(), (AudioCall{"music_volume", "", false, 0.7f}));
    SoundManager::toggleBgMusicOn();
    EXPECT_FALSE(AudioEngine::isMusicPlaying());
    EXPECT_EQ(calls->getCalls().back(), (AudioCall{"music_volume", "", false, 0.0f}));
}

TEST_F(SoundManagerTest, ComingBackFromTheBackgroundResumesOnlyWithMusicOn) {
    for (bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn ? "music on" : "music off");
        startWith(musicOn, true);
        SoundManager::playBgMusic(SoundManager::musicIn);
        // Stands for going to the background. With music off the tune is already paused by
        // playBgMusic, and resumeBgMusic must leave it so.
        SoundManager::pauseBgMusic();
        EXPECT_FALSE(AudioEngine::isMusicPlaying());
        SoundManager::resumeBgMusic();
        EXPECT_EQ(AudioEngine::isMusicPlaying(), musicOn);
    }
}

TEST_F(SoundManagerTest, PreloadsBothTunesThenEveryEffectInOrder) {
    SoundManager::preloadSounds();
    std::vector<AudioCall> expected = {{"preload_music", pathOf("music/sound_game_musicOut.mp3")},
                                       {"preload_music", pathOf("music/sound_game_musicIn.mp3")}};
    // The expected names come from the same table that SoundManager uses, so this checks order and
    // completeness; the names themselves are checked in the test below.
    for (int value = 0; value < SoundManager::kEffectCount; ++value) {
        expected.push_back({"preload_effect", pathOf(SoundManager::getEffectFileName(
                                                  static_cast<SoundManager::SoundEffect>(value)))});
    }
    EXPECT_EQ(calls->getCalls(), expected);
}

TEST(SoundManagerTable, EveryEffectHasItsOwnFileNamedAfterIt) {
    struct Case {
        SoundManager::SoundEffect effect;
        int value;
        const char* file;
    };
    // Samples spread over the enum, each with its number written out. A value inserted before
    // game_win would move it from 52 to 53 and fail here, even if the file table had moved along
    // with it.
    const Case named[] = {
        {SoundManager::die_candy_2, 0, "sound/sound_die_candy_2.mp3"},
        {SoundManager::die_candy_10, 9, "sound/sound_die_candy_10.mp3"},
        {SoundManager::ginger_die, 19, "sound/sound_ginger_die.mp3"},
        {SoundManager::play_combo0, 24, "sound/sound_play_combo0.mp3"},
        {SoundManager::play_combo12, 36, "sound/sound_play_combo12.mp3"},
        {SoundManager::boost_select, 37, "sound/sound_boost_select.mp3"},
        {SoundManager::boost_in_cross, 44, "sound/sound_boost_in_cross.mp3"},
        {SoundManager::cup_reRoll, 49, "sound/sound_cup_reRoll.mp3"},
        {SoundManager::game_win, 52, "sound/sound_game_win.mp3"},
        {SoundManager::game_buttonclick, 58, "sound/sound_game_buttonclick.mp3"},
        {SoundManager::level_open, 61, "sound/sound_level_open.mp3"},
        {SoundManager::matchNewStar3, 64, "sound/sound_matchNewStar3.mp3"},
    };
    for (const Case& c : named) {
        EXPECT_EQ(c.effect, c.value) << c.file;
        EXPECT_STREQ(SoundManager::getEffectFileName(c.effect), c.file);
    }

    std::set<std::string> files;
    for (int value = 0; value < SoundManager::kEffectCount; ++value) {
        const std::string file =
            SoundManager::getEffectFileName(static_cast<SoundManager::SoundEffect>(value));
        // Searching backwards from position 0 can match only at the very start, so 0 means that
        // the name begins with this prefix.
        EXPECT_EQ(file.rfind("sound/sound_", 0), 0u) << value;
        EXPECT_TRUE(files.insert(file).second) << "shared by two values: " << file;
    }
    // Values run from 0 to 64, the last being matchNewStar3. A new effect needs this number
    // raised.
    EXPECT_EQ(files.size(), 65u);
    EXPECT_STREQ(SoundManager::szMusicFiles[SoundManager::musicOut],
                 "music/sound_game_musicOut.mp3");
    EXPECT_STREQ(SoundManager::szMusicFiles[SoundManager::musicIn], "music/sound_game_musicIn.mp3");
}
