#pragma once

#include <string>

namespace qz {

// What the audio engine plays through; each backend brings its own (SDL_mixer, the headless
// recorder). Paths are full paths of files that exist; volumes run from 0 to 1.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual void preloadMusic(const std::string& path) = 0;
    virtual void preloadEffect(const std::string& path) = 0;

    // Replaces whatever tune was playing.
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // True while a tune is sounding: started, not stopped, not paused.
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    // Returns an id for stopEffect, or -1 when nothing is played.
    virtual int playEffect(const std::string& path, bool loop, float pitch, float pan,
                           float gain) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

}  // namespace qz
