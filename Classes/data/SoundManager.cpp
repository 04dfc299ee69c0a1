/*
 * Plays music and effects through the audio engine and keeps the player's two on/off settings in
 * the store. Music has two independent states: the setting, which is saved, and a hold, which the
 * game places for a while and never saves. Music is meant to sound only when it is switched on and
 * not held. Calls that change the music state end by notifying one optional listener, after the
 * fields are updated.
 */
#include "data/SoundManager.h"

#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"

namespace {
constexpr const char* kMusicKey = "bgMusicOn";
constexpr const char* kEffectsKey = "soundEffectsOn";
constexpr float kVolumeOn = 0.7f;

float volumeFor(bool on) {
    return on ? kVolumeOn : 0.0f;
}
}  // namespace

bool SoundManager::_bgMusicOn = true;
bool SoundManager::_effectsOn = true;
// -1 matches no tune, so the first continueBgMusic starts one.
int SoundManager::_currentMusic = -1;
// True while pauseBgMusic has stopped the tune; the player's setting is separate.
bool SoundManager::_bgMusicHeld = false;
bool SoundManager::_bgMusicHeldBeforeBackground = false;
void (*SoundManager::_onMusicChange)() = nullptr;

const char* const SoundManager::szMusicFiles[kMusicCount] = {
    "music/sound_game_musicOut.mp3",
    "music/sound_game_musicIn.mp3",
};

// Indexed by SoundEffect value, so the order must follow that enumeration: an entry out of step
// plays another effect's file. A list shorter than kEffectCount would end in null pointers, which
// playEffectSound would dereference.
const char* const SoundManager::szEffectFiles[kEffectCount] = {
    "sound/sound_die_candy_2.mp3",
    "sound/sound_die_candy_2x3.mp3",
    "sound/sound_die_candy_3.mp3",
    "sound/sound_die_candy_5.mp3",
    "sound/sound_die_candy_5x2.mp3",
    "sound/sound_die_candy_5x5.mp3",
    "sound/sound_die_candy_6.mp3",
    "sound/sound_die_candy_6x6.mp3",
    "sound/sound_die_candy_7.mp3",
    "sound/sound_die_candy_10.mp3",
    "sound/sound_die_candy_25.mp3",
    "sound/sound_die_candy_27.mp3",
    "sound/sound_die_tile_lock.mp3",
    "sound/sound_die_tile_paper.mp3",
    "sound/sound_create_candy_2.mp3",
    "sound/sound_create_candy_5.mp3",
    "sound/sound_create_candy_6.mp3",
    "sound/sound_create_candy_27.mp3",
    "sound/sound_ginger_born.mp3",
    "sound/sound_ginger_die.mp3",
    "sound/sound_ginger_jump.mp3",
    "sound/sound_ginger_win.mp3",
    "sound/sound_play_moveOk.mp3",
    "sound/sound_play_moveWrong.mp3",
    "sound/sound_play_combo0.mp3",
    "sound/sound_play_combo1.mp3",
    "sound/sound_play_combo2.mp3",
    "sound/sound_play_combo3.mp3",
    "sound/sound_play_combo4.mp3",
    "sound/sound_play_combo5.mp3",
    "sound/sound_play_combo6.mp3",
    "sound/sound_play_combo7.mp3",
    "sound/sound_play_combo8.mp3",
    "sound/sound_play_combo9.mp3",
    "sound/sound_play_combo10.mp3",
    "sound/sound_play_combo11.mp3",
    "sound/sound_play_combo12.mp3",
    "sound/sound_boost_select.mp3",
    "sound/sound_boost_unSelect.mp3",
    "sound/sound_boost_out_show.mp3",
    "sound/sound_boost_out_fork_show.mp3",
    "sound/sound_boost_out_fork.mp3",
    "sound/sound_boost_out_gloveTouch.mp3",
    "sound/sound_boost_out_gloveMove.mp3",
    "sound/sound_boost_in_cross.mp3",
    "sound/sound_boost_in_power.mp3",
    "sound/sound_boost_in_honey.mp3",
    "sound/sound_boost_in_straw.mp3",
    "sound/sound_boost_candyChange.mp3",
    "sound/sound_cup_reRoll.mp3",
    "sound/sound_cup_reRollShow.mp3",
    "sound/sound_game_targetTip.mp3",
    "sound/sound_game_win.mp3",
    "sound/sound_game_lose.mp3",
    "sound/sound_game_moveTip.mp3",
    "sound/sound_game_collect.mp3",
    "sound/sound_game_collectDone.mp3",
    "sound/sound_game_lostHeart.mp3",
    "sound/sound_game_buttonclick.mp3",
    "sound/sound_game_openGift.mp3",
    "sound/sound_game_window.mp3",
    "sound/sound_level_open.mp3",
    "sound/sound_matchNewStar1.mp3",
    "sound/sound_matchNewStar2.mp3",
    "sound/sound_matchNewStar3.mp3",
};

void SoundManager::readSettings() {
    qz::UserDefault* store = qz::UserDefault::getInstance();
    // Both settings count as on until the player has saved a choice.
    _bgMusicOn = store->getBoolForKey(kMusicKey, true);
    _effectsOn = store->getBoolForKey(kEffectsKey, true);
    applyMusicVolume();
    applyEffectsVolume();
}

void SoundManager::saveSettings() {
    qz::UserDefault* store = qz::UserDefault::getInstance();
    store->setBoolForKey(kMusicKey, _bgMusicOn);
    store->setBoolForKey(kEffectsKey, _effectsOn);
    store->flush();
}

void SoundManager::preloadSounds() {
    for (const char* file : szMusicFiles) {
        qz::AudioEngine::preloadMusic(file);
    }
    for (int value = 0; value < kEffectCount; ++value) {
        qz::AudioEngine::preloadEffect(getEffectFileName(static_cast<SoundEffect>(value)));
    }
}

void SoundManager::playBgMusic(MusicKind kind) {
    qz::AudioEngine::playMusic(szMusicFiles[kind], true);
    _currentMusic = kind;
    // A new tune begins without the hold placed on the one before.
    _bgMusicHeld = false;
    // Started even when off, so that switching music on resumes this tune.
    if (!_bgMusicOn) {
        qz::AudioEngine::pauseMusic();
    }
    musicChanged();
}

void SoundManager::pauseBgMusic() {
    qz::AudioEngine::pauseMusic();
    _bgMusicHeld = true;
    musicChanged();
}

// Lifts the hold even when music is switched off; the engine then stays paused until
// toggleBgMusicOn resumes it.
void SoundManager::resumeBgMusic() {
    _bgMusicHeld = false;
    if (_bgMusicOn) {
        qz::AudioEngine::resumeMusic();
    }
    musicChanged();
}

void SoundManager::continueBgMusic(MusicKind kind) {
    // A tune already current is not restarted: it goes on from where it was held, or is left alone
    // when no hold is set.
    if (_currentMusic != kind) {
        playBgMusic(kind);
    } else if (_bgMusicHeld) {
        resumeBgMusic();
    }
}

void SoundManager::holdBgMusicForBackground() {
    // Saved before pauseBgMusic sets the flag, or the earlier state would be lost. Each call needs
    // its release before the next one; a second hold in a row would record true, and the release
    // would then leave the music held.
    _bgMusicHeldBeforeBackground = _bgMusicHeld;
    pauseBgMusic();
}

void SoundManager::releaseBgMusicFromBackground() {
    // Music the game had already held before going to the background stays held on return.
    if (!_bgMusicHeldBeforeBackground) {
        resumeBgMusic();
    }
}

const char* SoundManager::getEffectFileName(SoundEffect effect) {
    // A value outside the table gives an empty name, which playEffectSound takes as nothing to
    // play.
    return effect >= 0 && effect < kEffectCount ? szEffectFiles[effect] : "";
}

void SoundManager::playEffectSound(SoundEffect effect) {
    const char* file = getEffectFileName(effect);
    if (!_effectsOn || *file == '\0') {
        return;
    }
    qz::AudioEngine::playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void SoundManager::toggleBgMusicOn() {
    _bgMusicOn = !_bgMusicOn;
    if (_bgMusicOn) {
        qz::AudioEngine::resumeMusic();
        // Switching music on also ends a hold, so the tune sounds at once. Switching it off leaves
        // the hold flag as it was.
        _bgMusicHeld = false;
    } else {
        qz::AudioEngine::pauseMusic();
    }
    applyMusicVolume();
    saveSettings();
    musicChanged();
}

void SoundManager::toggleEffectsOn() {
    _effectsOn = !_effectsOn;
    if (!_effectsOn) {
        // Effects already sounding are cut off; switching effects on again does not bring them
        // back.
        qz::AudioEngine::stopAllEffects();
    }
    applyEffectsVolume();
    saveSettings();
}

void SoundManager::applyMusicVolume() {
    // Being off sets the volume to 0 as well as pausing the engine, so both must be restored when
    // music is switched on.
    qz::AudioEngine::setMusicVolume(volumeFor(_bgMusicOn));
}

void SoundManager::applyEffectsVolume() {
    qz::AudioEngine::setEffectsVolume(volumeFor(_effectsOn));
}

void SoundManager::musicChanged() {
    // The listener is optional and null at start. It runs inside the call that changed the music,
    // so calling back into one of those methods from it would notify again.
    if (_onMusicChange != nullptr) {
        _onMusicChange();
    }
}
