#pragma once

namespace qz {

// Ending the window's run at its next frame, as closing the window does, so that the program
// shuts down as usual with the player's progress saved: asked by the game, or by SIGINT and
// SIGTERM.
class QuitRequest {
  public:
    QuitRequest() = delete;

    // From now on SIGINT and SIGTERM ask to quit; a second one, while the program shuts down,
    // ends it at once as the signal would. Installed before SDL starts, SDL leaves them alone.
    static void handleSignals();
    static void request();
    // Taken by the run loop that ends on it, so that a later run starts afresh.
    static bool take();
};

}  // namespace qz
