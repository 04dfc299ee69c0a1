#pragma once

// The play-state flags the game scene and the board share.
class GameState {
  public:
    GameState() = delete;

    static bool _isPaused;
    static bool _isEnded;
    static bool _isBonusTime;
    static bool _isEndedAnimation;
};
