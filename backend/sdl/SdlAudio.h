#pragma once

#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

#include "engine/platform/AudioBackend.h"

namespace qz {

// Plays the audio engine's requests through SDL_mixer: one music stream, effects on mixer
// channels, every decoded file kept for the next time. When the audio device cannot open (no
// sound card, as on a build server) it says so once and stays silent.
// Drop it (AudioEngine::setBackend(nullptr)) before SDL_Quit.
class SdlAudio : public AudioBackend {
  public:
    static constexpr int kMixerChannels = 16;

    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool isOpen() const { return _open; }

    void preloadMusic(const std::string& path) override;
    void preloadEffect(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    // Pitch is not supported by SDL_mixer and is ignored.
    int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

  private:
    // Null when the file cannot be decoded (said once).
    Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);

    bool _open = false;
    std::map<std::string, Mix_Music*> _music;
    std::map<std::string, Mix_Chunk*> _chunks;
    // The effect id each channel last played, so that a stale id stops nothing.
    std::vector<int> _channelIds;
    int _nextEffectId = 0;
    float _effectsVolume = 1.0f;
};

}  // namespace qz
