#pragma once

#include <string>

#include "dialog/Popup.h"

namespace qz {
class Button;
class ImageView;
class Text;
}  // namespace qz

// The settings panel with the music and sound switches; whoever opens it (the map, or a level as
// its pause panel) gives the other four buttons their meaning.
class SettingDialog : public Popup {
  public:
    SettingDialog();
    ~SettingDialog() override;

    // "Settings" as the layout has it; the pause panel of a level reads "Paused".
    void setTitle(const std::string& text);

    qz::Button* btnClose = nullptr;
    qz::Button* btnMusic = nullptr;
    qz::Button* btnSound = nullptr;
    qz::Button* btnHome = nullptr;
    qz::Button* btnRestart = nullptr;
    qz::Button* btnContinue = nullptr;
    qz::ImageView* musicMute = nullptr;
    qz::ImageView* soundMute = nullptr;
    qz::Text* titleLabel = nullptr;

  private:
    void onClickMusic();
    void onClickSound();
};
