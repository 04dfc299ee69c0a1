#pragma once

#include "dialog/Popup.h"

namespace qz {
class Button;
}  // namespace qz

// The request to rate the game; the opener wires both buttons.
class RateDialog : public Popup {
  public:
    RateDialog();
    ~RateDialog() override;

    qz::Button* btnClose = nullptr;
    qz::Button* btnRate = nullptr;
};
