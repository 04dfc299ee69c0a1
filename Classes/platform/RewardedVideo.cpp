#include "platform/RewardedVideo.h"

RewardedVideoReceiver* RewardedVideoReceiver::_instance = nullptr;

void RewardedVideoFinish() {
    if (RewardedVideoReceiver::_instance != nullptr) {
        RewardedVideoReceiver::_instance->rewardedVideoFinish();
    }
}
