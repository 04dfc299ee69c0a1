/*
 * Passes the end of a rewarded video to the open shop.
 */
#include "platform/RewardedVideo.h"

#include "dialog/ShopDialog.h"

void RewardedVideoFinish() {
    if (ShopDialog::_instance != nullptr) {
        ShopDialog::_instance->rewardedVideoFinish();
    }
}
