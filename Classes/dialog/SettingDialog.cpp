#include "dialog/SettingDialog.h"

#include "data/SoundManager.h"
#include "ui/Button.h"
#include "ui/ImageView.h"

namespace {

constexpr const char* kLayout = "res/SettingDlg.csb";

}  // namespace

SettingDialog::SettingDialog() {
    initWithMask(true, kDialogMask);
    qz::Node* rootNode = addLayout(kLayout);
    if (rootNode == nullptr) {
        return;
    }
    btnClose = dynamic_cast<qz::Button*>(rootNode->getChildByName("btn_close"));
    btnMusic = dynamic_cast<qz::Button*>(rootNode->getChildByName("btn_music"));
    btnSound = dynamic_cast<qz::Button*>(rootNode->getChildByName("btn_sound"));
    btnHome = dynamic_cast<qz::Button*>(rootNode->getChildByName("btn_home"));
    btnRestart = dynamic_cast<qz::Button*>(rootNode->getChildByName("btn_restart"));
    btnContinue = dynamic_cast<qz::Button*>(rootNode->getChildByName("btn_continue"));
    musicMute = dynamic_cast<qz::ImageView*>(btnMusic->getChildByName("ig_mute"));
    soundMute = dynamic_cast<qz::ImageView*>(btnSound->getChildByName("ig_mute"));
    musicMute->setVisible(!SoundManager::_bgMusicOn);
    soundMute->setVisible(!SoundManager::_effectsOn);
    btnMusic->addClickEventListener([this](qz::Ref*) { onClickMusic(); });
    btnSound->addClickEventListener([this](qz::Ref*) { onClickSound(); });
}

SettingDialog::~SettingDialog() = default;

void SettingDialog::onClickMusic() {
    SoundManager::toggleBgMusicOn();
    SoundManager::playEffectSound(SoundManager::game_buttonclick);
    musicMute->setVisible(!SoundManager::_bgMusicOn);
}

void SettingDialog::onClickSound() {
    SoundManager::toggleEffectsOn();
    // After the switch, so the click is heard only when effects have just come on.
    SoundManager::playEffectSound(SoundManager::game_buttonclick);
    soundMute->setVisible(!SoundManager::_effectsOn);
}
