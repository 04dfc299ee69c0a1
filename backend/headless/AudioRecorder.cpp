/*
 * Turns each audio request into an entry at the end of one list and keeps a little state beside
 * it, enough to say whether music is playing and to hand out effect ids. An entry is written
 * whether or not the request changes that state, so stopping music that never started still shows
 * up. Volumes go into the list only and alter no later answer.
 */
#include "backend/headless/AudioRecorder.h"

namespace qz {

bool AudioCall::operator==(const AudioCall& other) const {
    // The value is compared exactly, so an expected call needs the very same float, not a near
    // one.
    return op == other.op && file == other.file && loop == other.loop && value == other.value;
}

std::ostream& operator<<(std::ostream& out, const AudioCall& call) {
    return out << "{" << call.op << ", \"" << call.file << "\", loop " << call.loop << ", "
               << call.value << "}";
}

void AudioRecorder::preloadMusic(const std::string& path) {
    _calls.push_back({"preload_music", path});
}

void AudioRecorder::preloadEffect(const std::string& path) {
    _calls.push_back({"preload_effect", path});
}

void AudioRecorder::playMusic(const std::string& path, bool loop) {
    _calls.push_back({"play_music", path, loop});
    _hasMusic = true;
    _musicPaused = false;
}

void AudioRecorder::stopMusic() {
    _calls.push_back({"stop_music", ""});
    _hasMusic = false;
}

void AudioRecorder::pauseMusic() {
    _calls.push_back({"pause_music", ""});
    _musicPaused = true;
}

void AudioRecorder::resumeMusic() {
    _calls.push_back({"resume_music", ""});
    _musicPaused = false;
}

bool AudioRecorder::isMusicPlaying() const {
    // Both flags are needed because stopMusic leaves the paused flag as it was: after play, pause,
    // stop, resume the answer is still false, since no music is held.
    return _hasMusic && !_musicPaused;
}

void AudioRecorder::setMusicVolume(float volume) {
    _calls.push_back({"music_volume", "", false, volume});
}

// Pitch and pan are not recorded, so two calls that differ only in them compare equal.
int AudioRecorder::playEffect(const std::string& path, bool loop, float /*pitch*/, float /*pan*/,
                              float gain) {
    _calls.push_back({"play_effect", path, loop, gain});
    // Ids count up from 0, and clearCalls does not restart them.
    return _nextEffectId++;
}

void AudioRecorder::stopEffect(int id) {
    _calls.push_back({"stop_effect", "", false, static_cast<float>(id)});
}

void AudioRecorder::stopAllEffects() {
    _calls.push_back({"stop_all_effects", ""});
}

void AudioRecorder::setEffectsVolume(float volume) {
    _calls.push_back({"effects_volume", "", false, volume});
}

}  // namespace qz
