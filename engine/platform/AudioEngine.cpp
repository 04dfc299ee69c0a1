/*
 * Turns sound requests by file name into calls on the current backend. Names are resolved to full
 * paths first and numbers clamped, so a backend gets neither an empty path nor a volume outside 0
 * to 1. The backend and the fallback factory live in two static slots shared by the whole program,
 * and the backend is made on the first request that needs it.
 */
#include "engine/platform/AudioEngine.h"

#include <algorithm>

#include "engine/platform/ContentReport.h"
#include "engine/platform/FileUtils.h"

namespace qz {

namespace {

std::unique_ptr<AudioBackend>& backendSlot() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

// A function-local static is built on first use, so a factory can be set even during static
// initialization.
AudioEngine::BackendFactory& fallbackSlot() {
    static AudioEngine::BackendFactory factory;
    return factory;
}

// A program that installs no backend at all still runs, without sound.
class Silence : public AudioBackend {
  public:
    void preloadMusic(const std::string&) override {}
    void preloadEffect(const std::string&) override {}
    void playMusic(const std::string&, bool) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicPlaying() const override { return false; }
    void setMusicVolume(float) override {}
    int playEffect(const std::string&, bool, float, float, float) override { return -1; }
    void stopEffect(int) override {}
    void stopAllEffects() override {}
    void setEffectsVolume(float) override {}
};

float clampVolume(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    backendSlot() = std::move(backend);
}

// Does not touch a backend that already exists; the factory is asked only when the slot is empty.
void AudioEngine::setFallbackBackend(BackendFactory factory) {
    fallbackSlot() = std::move(factory);
}

// What the factory makes is kept in the slot and serves later requests too. If it returns null,
// this request goes to Silence and the next one asks the factory again.
AudioBackend* AudioEngine::getBackend() {
    std::unique_ptr<AudioBackend>& backend = backendSlot();
    if (!backend && fallbackSlot()) {
        backend = fallbackSlot()();
    }
    if (!backend) {
        static Silence silence;
        return &silence;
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

// The volume is handed on but not remembered here, so a backend installed later is not told of it.
void AudioEngine::setMusicVolume(float volume) {
    getBackend()->setMusicVolume(clampVolume(volume));
}

int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                            float gain) {
    const std::string path = resolve(file);
    if (path.empty()) {
        return kInvalidAudioId;
    }
    // Pan runs from -1 to 1; pitch goes through unchanged.
    return getBackend()->playEffect(path, loop, pitch, std::clamp(pan, -1.0f, 1.0f),
                                    clampVolume(gain));
}

void AudioEngine::stopEffect(int id) {
    // Lets callers hand back the result of playEffect() unchecked, even when nothing was played.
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
