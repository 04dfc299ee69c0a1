/*
 * Opens SDL_mixer once and plays music and effects from two caches keyed by path, filled at
 * preload or at first play. Whether the device opened is settled in the constructor, and without
 * it the calls make no sound. Effects are known to callers by ids that count up, and a table with
 * one entry per mixer channel leads from an id back to its channel. The destructor stops playback,
 * then frees the caches, then closes the mixer.
 */
#include "backend/sdl/SdlAudio.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>

namespace qz {

namespace {

// Scales 0 to 1 onto the mixer's 0 to 128, rounding to the nearest step: 0.5 gives 64.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// SDL_mixer pans by the loudness of each side, 0 to 255.
void setPan(int channel, float pan) {
    const auto side = [](float weight) { return static_cast<Uint8>(std::lround(weight * 255)); };
    // Only the side away from the sound is lowered. A pan of 0.5 gives left 128 and right 255, and
    // -1 gives left 255 and right 0; beyond -1 to 1 a weight would turn negative and not fit a
    // Uint8.
    Mix_SetPanning(channel, side(pan > 0.0f ? 1.0f - pan : 1.0f),
                   side(pan < 0.0f ? 1.0f + pan : 1.0f));
}

}  // namespace

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "qz::SdlAudio: no audio (%s); the game plays without sound\n",
                     SDL_GetError());
        return;
    }
    // Missing MP3 support is reported but does not stop the opening, since other formats may still
    // play.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        std::fprintf(stderr,
                     "qz::SdlAudio: SDL_mixer cannot decode MP3 (%s); install SDL2_mixer with "
                     "MP3 support to hear the game's sounds\n",
                     Mix_GetError());
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 1024) != 0) {
        std::fprintf(stderr,
                     "qz::SdlAudio: cannot open the audio device (%s); the game plays without "
                     "sound (SDL_AUDIODRIVER chooses another driver)\n",
                     Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    _open = true;
    // Sized by the number of channels the mixer really allocated. Ids start at 0, so -1 matches no
    // effect.
    _channelIds.assign(Mix_AllocateChannels(kMixerChannels), -1);
}

SdlAudio::~SdlAudio() {
    if (!_open) {
        return;
    }
    // Playback ends before the caches go, because the mixer reads from these buffers while it
    // plays.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [path, decoded] : _music) {
        Mix_FreeMusic(decoded);
    }
    for (auto& [path, decoded] : _chunks) {
        Mix_FreeChunk(decoded);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Music* SdlAudio::music(const std::string& path) {
    auto found = _music.find(path);
    if (found == _music.end()) {
        Mix_Music* decoded = Mix_LoadMUS(path.c_str());
        if (decoded == nullptr) {
            std::fprintf(stderr, "qz::SdlAudio: cannot read the tune %s (%s); it stays silent\n",
                         path.c_str(), Mix_GetError());
        }
        // A null result is stored too, so a broken file is read and reported once, not at each
        // play.
        found = _music.emplace(path, decoded).first;
    }
    return found->second;
}

Mix_Chunk* SdlAudio::chunk(const std::string& path) {
    auto found = _chunks.find(path);
    if (found == _chunks.end()) {
        Mix_Chunk* decoded = Mix_LoadWAV(path.c_str());
        if (decoded == nullptr) {
            std::fprintf(stderr, "qz::SdlAudio: cannot read the sound %s (%s); it stays silent\n",
                         path.c_str(), Mix_GetError());
        }
        found = _chunks.emplace(path, decoded).first;
    }
    return found->second;
}

void SdlAudio::preloadMusic(const std::string& path) {
    if (_open) {
        music(path);
    }
}

void SdlAudio::preloadEffect(const std::string& path) {
    if (_open) {
        chunk(path);
    }
}

void SdlAudio::playMusic(const std::string& path, bool loop) {
    if (!_open) {
        return;
    }
    // The old tune stops even when the new one turns out to be unreadable.
    Mix_HaltMusic();
    if (Mix_Music* decoded = music(path)) {
        if (Mix_PlayMusic(decoded, loop ? -1 : 0) != 0) {
            std::fprintf(stderr, "qz::SdlAudio: cannot play the tune %s (%s)\n", path.c_str(),
                         Mix_GetError());
        }
    }
}

void SdlAudio::stopMusic() {
    if (_open) {
        Mix_HaltMusic();
    }
}

void SdlAudio::pauseMusic() {
    if (_open) {
        Mix_PauseMusic();
    }
}

void SdlAudio::resumeMusic() {
    if (_open) {
        Mix_ResumeMusic();
    }
}

bool SdlAudio::isMusicPlaying() const {
    // SDL_mixer still counts paused music as playing, hence the second test.
    return _open && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlAudio::setMusicVolume(float volume) {
    if (_open) {
        Mix_VolumeMusic(mixerVolume(volume));
    }
}

int SdlAudio::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan,
                         float gain) {
    Mix_Chunk* decoded = _open ? chunk(path) : nullptr;
    if (decoded == nullptr) {
        return -1;
    }
    // Every channel busy: the new effect is dropped rather than cutting one off.
    const int channel = Mix_PlayChannel(-1, decoded, loop ? -1 : 0);
    // Besides the -1 of a full mixer, this keeps the index within _channelIds.
    if (channel < 0 || channel >= static_cast<int>(_channelIds.size())) {
        return -1;
    }
    // The channel is known only once the effect has started, so volume and pan follow the play
    // call. An effects volume of 0.5 with a gain of 0.5 gives 32 of 128.
    Mix_Volume(channel, mixerVolume(_effectsVolume * gain));
    setPan(channel, pan);
    // This overwrites the id of the effect that used the channel before, so stopping that older id
    // leaves the new sound alone.
    _channelIds[channel] = _nextEffectId;
    return _nextEffectId++;
}

// Needs no check of _open, because the table is empty when the device did not open.
void SdlAudio::stopEffect(int id) {
    for (size_t channel = 0; channel < _channelIds.size(); ++channel) {
        if (_channelIds[channel] == id) {
            Mix_HaltChannel(static_cast<int>(channel));
            _channelIds[channel] = -1;
        }
    }
}

void SdlAudio::stopAllEffects() {
    if (_open) {
        Mix_HaltChannel(-1);
        _channelIds.assign(_channelIds.size(), -1);
    }
}

void SdlAudio::setEffectsVolume(float volume) {
    // Stored even without a device; effects started later multiply it by their own gain.
    _effectsVolume = volume;
    if (_open) {
        Mix_Volume(-1, mixerVolume(volume));
    }
}

}  // namespace qz
