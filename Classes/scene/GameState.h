#pragma once

// The play-state flags the game scene and the board share.
class GameState {
  public:
    GameState() = delete;

    // As a level starts: playing, not paused.
    static void reset();

    static bool _isPaused;
    static bool _isEnded;
    static bool _isBonusTime;
    static bool _isEndedAnimation;
};
