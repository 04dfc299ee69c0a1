#pragma once

#include "dialog/Popup.h"

#include <string>

namespace qz {
class Text;
}  // namespace qz

// A small message box: a title, a text and an OK button.
class MessageDialog : public Popup {
  public:
    static MessageDialog* create();
    MessageDialog() = default;
    bool init() override;

    void setTitle(const std::string& text);
    void setMessage(const std::string& text);

    qz::Text* titleLabel = nullptr;
    qz::Text* infoLabel = nullptr;
};
