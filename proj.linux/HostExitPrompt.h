#pragma once

// The quit question as a desktop dialog, and the quit itself.
class HostExitPrompt {
  public:
    HostExitPrompt() = delete;

    // A Yes/No message box over the game's window; false when no dialog can be shown.
    static bool ask(const char* question);
    // Ends the window's run loop at its next frame, as closing the window does.
    static void quit();
};
