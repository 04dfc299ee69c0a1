#include "dialog/SettingDialog.h"

SettingDialog::SettingDialog() {
    initWithMask(true, qz::Color4B(0, 0, 0, 180));
}

SettingDialog::~SettingDialog() = default;

void SettingDialog::onClickMusic() {}

void SettingDialog::onClickSound() {}
