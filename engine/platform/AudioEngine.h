#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/AudioBackend.h"

namespace qz {

// The game's way to sound: music and effects by file name, looked up through FileUtils. A name
// that is not found is reported once on stderr and stays silent. Until a program installs a
// backend, requests go to one its fallback makes (the headless backend installs a recorder), and
// without a fallback nothing sounds.
class AudioEngine {
  public:
    static constexpr int kInvalidAudioId = -1;

    using BackendFactory = std::function<std::unique_ptr<AudioBackend>()>;

    // Takes the backend over; null drops the current one (the desktop program does so before
    // shutting SDL down) and the next request makes a fresh one from the fallback.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    // What makes the backend while none is set; empty means silence.
    static void setFallbackBackend(BackendFactory factory);
    // Never null.
    static AudioBackend* getBackend();

    static void preloadMusic(const std::string& file);
    static void preloadEffect(const std::string& file);

    static void playMusic(const std::string& file, bool loop = true);
    static void stopMusic();
    static void pauseMusic();
    static void resumeMusic();
    static bool isMusicPlaying();
    static void setMusicVolume(float volume);

    static int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                          float pan = 0.0f, float gain = 1.0f);
    static void stopEffect(int id);
    static void stopAllEffects();
    static void setEffectsVolume(float volume);

  private:
    // "" when the file is not found.
    static std::string resolve(const std::string& file);
};

}  // namespace qz
