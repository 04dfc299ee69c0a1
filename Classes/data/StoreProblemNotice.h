#pragma once

// Tells the player once, in a message over whatever scene is running, that progress cannot be
// saved; the store has already said on stderr why and what to do.
class StoreProblemNotice {
  public:
    static constexpr const char* kTitle = "Cannot save";
    static constexpr const char* kMessage = "Progress may be lost when you close the game.";

    // From now on, the first frame that ends with the store unable to save and a scene settled
    // on screen shows the message; later frames show nothing more.
    static void watch();
};
