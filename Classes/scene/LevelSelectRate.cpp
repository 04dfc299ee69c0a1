#include <new>
#include <string>

#include "data/GameData.h"
#include "data/SoundManager.h"
#include "dialog/RateDialog.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/VemoBridge.h"
#include "scene/LevelSelectScene.h"

namespace {

// Only players who have opened a level past this one are asked.
constexpr int kLastLevelNotAsked = 20;
// Days that must pass after a request before the next one.
constexpr int kDaysBetweenRequests = 6;
constexpr int kDialogZ = 2;

}  // namespace

void LevelSelectScene::setGoldLabel() {
    if (goldLabel != nullptr) {
        goldLabel->setString(std::to_string(GameData::getInstance()->gold));
    }
}

void LevelSelectScene::showRatePrompt() {
    GameData* data = GameData::getInstance();
    if (data->topLevel <= kLastLevelNotAsked ||
        data->getLastRateAbsDays() <= kDaysBetweenRequests || data->isRateClickOk()) {
        return;
    }
    auto* dialog = new (std::nothrow) RateDialog();
    if (dialog == nullptr) {
        return;
    }
    dialog->init();
    dialog->autorelease();
    if (!dialog->hasLayout()) {
        return;
    }
    if (dialog->btnClose != nullptr) {
        dialog->btnClose->addClickEventListener([dialog](qz::Ref*) {
            SoundManager::playEffectSound(SoundManager::game_buttonclick);
            dialog->close(nullptr);
        });
    }
    if (dialog->btnRate != nullptr) {
        dialog->btnRate->addClickEventListener([dialog, data](qz::Ref*) {
            SoundManager::playEffectSound(SoundManager::game_buttonclick);
            dialog->close(nullptr);
            data->clickRateOk();
            VemoBridge::rateApp();
        });
    }
    dialog->show(this, kDialogZ, nullptr);
    // The week counts from the showing, whatever the answer.
    data->setRateAbsDays();
}
