/*
 * Prints a line on stdout when the background music's state differs from the line printed last;
 * install() hooks reportChange() to the sound manager, and every call builds the line afresh
 * before comparing.
 */
#include "MusicReport.h"

#include <cstdio>

#include "data/SoundManager.h"

namespace {

// The tunes by their kind's place on the player's way.
const char* tuneName(int kind) {
    return kind == SoundManager::musicIn ? "level" : "map";
}

std::string& lastLine() {
    static std::string last;
    return last;
}

void reportChange() {
    const std::string now = MusicReport::line();
    if (now.empty() || now == lastLine()) {
        return;
    }
    lastLine() = now;
    std::printf("%s\n", now.c_str());
    std::fflush(stdout);
}

}  // namespace

std::string MusicReport::line() {
    if (SoundManager::_currentMusic < 0) {
        return "";
    }
    // Off is tested before held, so a held tune reads "music: off" while music is off.
    if (!SoundManager::_bgMusicOn) {
        return "music: off";
    }
    return std::string("music: ") + tuneName(SoundManager::_currentMusic) +
           (SoundManager::_bgMusicHeld ? " paused" : " playing");
}

void MusicReport::install() {
    SoundManager::_onMusicChange = reportChange;
}
