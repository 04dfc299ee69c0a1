/*
 * Builds the settings panel and runs its two sound switches. The constructor looks up the widgets,
 * sets the mute pictures from SoundManager's flags and wires the music and sound buttons. The
 * flags live in SoundManager, so a panel opened later starts from the same state.
 */
#include "dialog/SettingDialog.h"

#include "data/SoundManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kLayout = "res/SettingDlg.csb";

}  // namespace

SettingDialog::SettingDialog() {
    initWithMask(true, kDialogMask);
    qz::Node* rootNode = addLayout(kLayout);
    if (rootNode == nullptr) {
        return;
    }
    btnClose = requireWidget<qz::Button>(rootNode, "btn_close");
    btnMusic = requireWidget<qz::Button>(rootNode, "btn_music");
    btnSound = requireWidget<qz::Button>(rootNode, "btn_sound");
    btnHome = requireWidget<qz::Button>(rootNode, "btn_home");
    btnRestart = requireWidget<qz::Button>(rootNode, "btn_restart");
    btnContinue = requireWidget<qz::Button>(rootNode, "btn_continue");
    // Looked up under its own button, since both switches name the picture ig_mute; a missing
    // button arrives here as null, which requireWidget accepts.
    musicMute = requireWidget<qz::ImageView>(btnMusic, "ig_mute");
    soundMute = requireWidget<qz::ImageView>(btnSound, "ig_mute");
    titleLabel =
        requireWidget<qz::Text>(requireWidget<qz::Node>(rootNode, "ig_title"), "lbl_title");
    // One test stands for the lookups above: any that failed has cleared the flag, and the lines
    // below use the pointers unchecked.
    if (!hasLayout()) {
        return;
    }
    musicMute->setVisible(!SoundManager::_bgMusicOn);
    soundMute->setVisible(!SoundManager::_effectsOn);
    btnMusic->addClickEventListener([this](qz::Ref*) { onClickMusic(); });
    btnSound->addClickEventListener([this](qz::Ref*) { onClickSound(); });
}

SettingDialog::~SettingDialog() = default;

void SettingDialog::setTitle(const std::string& text) {
    if (titleLabel != nullptr) {
        titleLabel->setString(text);
    }
}

void SettingDialog::onClickMusic() {
    SoundManager::toggleBgMusicOn();
    SoundManager::playEffectSound(SoundManager::game_buttonclick);
    // Read back after the toggle, so the picture follows the stored flag.
    musicMute->setVisible(!SoundManager::_bgMusicOn);
}

void SettingDialog::onClickSound() {
    SoundManager::toggleEffectsOn();
    // After the switch, so the click is heard only when effects have just come on.
    SoundManager::playEffectSound(SoundManager::game_buttonclick);
    soundMute->setVisible(!SoundManager::_effectsOn);
}
