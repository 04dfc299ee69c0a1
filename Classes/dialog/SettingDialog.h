#pragma once

#include "dialog/Popup.h"

namespace qz {
class Button;
class ImageView;
}  // namespace qz

// The settings panel with the music and sound switches; whoever opens it (the map, or a level as
// its pause panel) gives the other four buttons their meaning.
class SettingDialog : public Popup {
  public:
    SettingDialog();
    ~SettingDialog() override;

    qz::Button* btnClose = nullptr;
    qz::Button* btnMusic = nullptr;
    qz::Button* btnSound = nullptr;
    qz::Button* btnHome = nullptr;
    qz::Button* btnRestart = nullptr;
    qz::Button* btnContinue = nullptr;
    qz::ImageView* musicMute = nullptr;
    qz::ImageView* soundMute = nullptr;

  private:
    void onClickMusic();
    void onClickSound();
};
