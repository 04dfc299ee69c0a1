#include "platform/AudioEngine.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "platform/AudioRecorder.h"
#include "platform/FileUtils.h"

namespace qz {

namespace {

std::unique_ptr<AudioBackend>& backendSlot() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

// A missing sound is usually asked for again and again; one line per name is enough.
std::set<std::string>& reportedMissing() {
    static std::set<std::string> names;
    return names;
}

void reportMissing(const std::string& file) {
    if (!reportedMissing().insert(file).second) {
        return;
    }
    std::string folders;
    for (const std::string& folder : FileUtils::getInstance()->getSearchPaths()) {
        folders += (folders.empty() ? "" : ", ") + folder;
    }
    std::fprintf(stderr,
                 "AudioEngine: sound file \"%s\" not found in the search paths [%s]; it stays "
                 "silent (build the sounds or add the folder holding it as a search path)\n",
                 file.c_str(), folders.c_str());
}

float clampVolume(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    backendSlot() = std::move(backend);
}

AudioBackend* AudioEngine::getBackend() {
    std::unique_ptr<AudioBackend>& backend = backendSlot();
    if (!backend) {
        backend = std::make_unique<AudioRecorder>();
    }
    return backend.get();
}

std::string AudioEngine::resolve(const std::string& file) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        reportMissing(file);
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
    return getBackend()->playEffect(path, loop, pitch, std::clamp(pan, -1.0f, 1.0f),
                                    clampVolume(gain));
}

void AudioEngine::stopEffect(int id) {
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
