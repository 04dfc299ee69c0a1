/*
 * Turns the recorder's list of audio calls back into effect numbers by comparing the end of each
 * played file's path with the known file names.
 */
#include "support/PlayedEffects.h"

#include <string>

#include "backend/headless/AudioRecorder.h"
#include "data/SoundManager.h"

std::vector<int> effectsPlayed(const qz::AudioRecorder& audio) {
    std::vector<int> played;
    for (const qz::AudioCall& call : audio.getCalls()) {
        if (call.op != "play_effect") {
            continue;
        }
        for (int n = 0; n < SoundManager::kEffectCount; ++n) {
            // The whole file name after a folder, so "combo1" never matches "combo11".
            const std::string name =
                std::string("/") +
                SoundManager::getEffectFileName(static_cast<SoundManager::SoundEffect>(n));
            // The size check keeps the subtraction from wrapping; for "sounds/combo11" the last
            // seven characters are "combo11", which is not "/combo1".
            if (call.file.size() >= name.size() &&
                call.file.compare(call.file.size() - name.size(), name.size(), name) == 0) {
                played.push_back(n);
                break;
            }
        }
    }
    return played;
}
