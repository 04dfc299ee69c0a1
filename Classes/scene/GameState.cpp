/*
 * Holds the play-state flags as plain statics, all false until play sets them.
 */
#include "scene/GameState.h"

bool GameState::_isPaused = false;
bool GameState::_isEnded = false;
bool GameState::_isBonusTime = false;
bool GameState::_isEndedAnimation = false;

void GameState::reset() {
    _isPaused = false;
    _isEnded = false;
    _isBonusTime = false;
    _isEndedAnimation = false;
}
