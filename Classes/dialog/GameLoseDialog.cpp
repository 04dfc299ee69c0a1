#include "dialog/GameLoseDialog.h"

GameLoseDialog::GameLoseDialog() {
    initWithMask(true, qz::Color4B(0, 0, 0, 180));
}

GameLoseDialog::~GameLoseDialog() = default;

void GameLoseDialog::setLevel(int) {}

void GameLoseDialog::setScore(int) {}

void GameLoseDialog::leaveThen(const std::function<void()>&) {}
