#pragma once

// The host calls this, on the engine's thread, when a rewarded video was watched to the end; the
// shop that exists pays the reward, and with no shop nothing happens.
void RewardedVideoFinish();
