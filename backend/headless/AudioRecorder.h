#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/AudioBackend.h"

namespace qz {

// One request made of the audio backend. `value` is the volume of a volume call, the gain of an
// effect and the id of a stopped effect.
struct AudioCall {
    std::string op;
    std::string file;
    bool loop = false;
    float value = 0.0f;

    bool operator==(const AudioCall& other) const;
};

std::ostream& operator<<(std::ostream& out, const AudioCall& call);

// The headless backend: plays nothing and keeps every request in order, so that tests and tools
// can read what the game asked to hear.
class AudioRecorder : public AudioBackend {
  public:
    const std::vector<AudioCall>& getCalls() const { return _calls; }
    void clearCalls() { _calls.clear(); }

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
    std::vector<AudioCall> _calls;
    bool _hasMusic = false;
    bool _musicPaused = false;
    int _nextEffectId = 0;
};

}  // namespace qz
