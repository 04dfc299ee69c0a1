#pragma once

#include <string>

#include "engine/platform/AudioBackend.h"

namespace qz {

// Plays the audio engine's requests through the page's Web Audio: the browser decodes the MP3s
// once each and keeps them. Browsers hold sound back until the player first touches the page;
// effects asked for before then are not heard, the music starts then.
class WebAudio : public AudioBackend {
  public:
    void preloadMusic(const std::string& path) override;
    void preloadEffect(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

  private:
    bool _musicStarted = false;
    bool _musicPaused = false;
    int _nextEffectId = 0;
};

}  // namespace qz
