#pragma once

// Whoever grants the reward of a rewarded video: the shop dialog while it exists.
class RewardedVideoReceiver {
  public:
    virtual ~RewardedVideoReceiver() = default;
    virtual void rewardedVideoFinish() = 0;

    // Set while a receiver exists; null otherwise.
    static RewardedVideoReceiver* _instance;
};

// The host calls this, on the engine's thread, when a rewarded video was watched to the end.
void RewardedVideoFinish();
