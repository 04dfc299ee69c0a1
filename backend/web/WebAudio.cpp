/*
 * Passes each audio request on to the page's JavaScript and keeps the music's state on this side.
 * The two music flags record what was asked for, so pausing, resuming and asking whether music
 * plays need no answer from the page.
 */
#include "backend/web/WebAudio.h"

#include <limits>

#include "backend/web/WebPage.h"

namespace qz {

void WebAudio::preloadMusic(const std::string& path) {
    qz_web_audio_preload(path.c_str());
}

void WebAudio::preloadEffect(const std::string& path) {
    qz_web_audio_preload(path.c_str());
}

void WebAudio::playMusic(const std::string& path, bool loop) {
    _musicStarted = true;
    _musicPaused = false;
    qz_web_audio_play_music(path.c_str(), loop ? 1 : 0);
}

void WebAudio::stopMusic() {
    _musicStarted = false;
    _musicPaused = false;
    qz_web_audio_stop_music();
}

void WebAudio::pauseMusic() {
    // Without started music there is nothing to pause, and _musicPaused stays false, so a later
    // resume does nothing either.
    if (_musicStarted) {
        _musicPaused = true;
        qz_web_audio_pause_music();
    }
}

void WebAudio::resumeMusic() {
    if (_musicStarted && _musicPaused) {
        _musicPaused = false;
        qz_web_audio_resume_music();
    }
}

bool WebAudio::isMusicPlaying() const {
    // As the game asked: the page may still be waiting for the first touch or the decoding.
    return _musicStarted && !_musicPaused;
}

void WebAudio::setMusicVolume(float volume) {
    qz_web_audio_set_music_volume(volume);
}

int WebAudio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    const int id = _nextEffectId;
    // Ids are chosen here and handed to the page, so stopEffect can name the sound later. They run
    // from 0 and return to 0 after the largest int, since signed overflow is undefined.
    _nextEffectId = _nextEffectId == std::numeric_limits<int>::max() ? 0 : _nextEffectId + 1;
    qz_web_audio_play_effect(id, path.c_str(), loop ? 1 : 0, pitch, pan, gain);
    return id;
}

void WebAudio::stopEffect(int id) {
    qz_web_audio_stop_effect(id);
}

void WebAudio::stopAllEffects() {
    qz_web_audio_stop_all_effects();
}

void WebAudio::setEffectsVolume(float volume) {
    qz_web_audio_set_effects_volume(volume);
}

}  // namespace qz
