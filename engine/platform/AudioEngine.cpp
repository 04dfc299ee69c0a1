/*
 * Static front of the sound system: turns file names into full paths, limits volumes and pan, and
 * forwards each request to the one backend held in backendSlot(). Requests for files that cannot
 * be found are reported and do not reach the backend, except that a missing tune still stops the
 * current one.
 */
#include "platform/AudioEngine.h"

#include <algorithm>

#include "platform/AudioRecorder.h"
#include "platform/ContentReport.h"
#include "platform/FileUtils.h"

namespace qz {

namespace {

std::unique_ptr<AudioBackend>& backendSlot() {
    // Constructed on first use, so it is ready even for calls made during static initialization.
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

// 1.5 becomes 1 and -0.2 becomes 0, which keeps the backend's promised range.
float clampVolume(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Destroys the previous backend, so pointers obtained earlier from getBackend() must not be
    // used afterwards.
    backendSlot() = std::move(backend);
}

AudioBackend* AudioEngine::getBackend() {
    std::unique_ptr<AudioBackend>& backend = backendSlot();
    // Callers can use the result without a null check, because an empty slot is filled here first.
    if (!backend) {
        backend = std::make_unique<AudioRecorder>();
    }
    return backend.get();
}

std::string AudioEngine::resolve(const std::string& file) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        ContentReport::missing("AudioEngine", file, "it stays silent");
    }
    return path;
}

void AudioEngine::preloadMusic(const std::string& file) {
    const std::string path = resolve(file);
    if (!path.empty()) {
        getBackend()->preloadMusic(path);
    }
}

void AudioEngine::preloadEffect(const std::string& file) {
    const std::string path = resolve(file);
    if (!path.empty()) {
        getBackend()->preloadEffect(path);
    }
}

void AudioEngine::playMusic(const std::string& file, bool loop) {
    const std::string path = resolve(file);
    if (path.empty()) {
        // The previous tune must not go on in place of the one asked for.
        getBackend()->stopMusic();
        return;
    }
    getBackend()->playMusic(path, loop);
}

void AudioEngine::stopMusic() {
    getBackend()->stopMusic();
}

void AudioEngine::pauseMusic() {
    getBackend()->pauseMusic();
}

void AudioEngine::resumeMusic() {
    getBackend()->resumeMusic();
}

bool AudioEngine::isMusicPlaying() {
    return getBackend()->isMusicPlaying();
}

void AudioEngine::setMusicVolume(float volume) {
    getBackend()->setMusicVolume(clampVolume(volume));
}

int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                            float gain) {
    const std::string path = resolve(file);
    if (path.empty()) {
        return kInvalidAudioId;
    }
    // Pan is limited to -1 (one side) through 1 and gain to 0 through 1, while pitch is passed on
    // unchanged.
    return getBackend()->playEffect(path, loop, pitch, std::clamp(pan, -1.0f, 1.0f),
                                    clampVolume(gain));
}

void AudioEngine::stopEffect(int id) {
    // Lets callers hand back whatever playEffect() returned, even when nothing was played.
    if (id != kInvalidAudioId) {
        getBackend()->stopEffect(id);
    }
}

void AudioEngine::stopAllEffects() {
    getBackend()->stopAllEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
    getBackend()->setEffectsVolume(clampVolume(volume));
}

}  // namespace qz
