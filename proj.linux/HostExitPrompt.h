#pragma once

#include <functional>
#include <string>

#include "dialog/MessageDialog.h"

namespace qz {
class Button;
}  // namespace qz

// The host's quit question as one of the game's own dialogs, drawn over the running scene while
// the game goes on: Yes ends the program; No, the close button and the back key take it away.
class HostExitPrompt : public MessageDialog {
  public:
    // Null when the message dialog's layout cannot be built.
    static HostExitPrompt* create(const std::string& question, std::function<void()> onYes);

    // Design points of the answers' buttons.
    static const qz::Vec2 YES_BUTTON;
    static const qz::Vec2 NO_BUTTON;

  private:
    HostExitPrompt() = default;
    bool initWithQuestion(const std::string& question, std::function<void()> onYes);
    static void setCaption(qz::Button* button, const char* caption);
};
