#pragma once

#include <vector>

namespace qz {
class AudioRecorder;
}  // namespace qz

// The numbers of the sound effects the game asked to play, in order.
std::vector<int> effectsPlayed(const qz::AudioRecorder& audio);
