#include "dialog/GameWinDialog.h"

GameWinDialog::GameWinDialog() {
    initWithMask(true, qz::Color4B(0, 0, 0, 180));
}

GameWinDialog::~GameWinDialog() = default;

void GameWinDialog::setStar(int) {}

std::string GameWinDialog::formatThousands(int value) {
    return std::to_string(value);
}

void GameWinDialog::setLevel(int) {}

void GameWinDialog::setScore(int) {}

void GameWinDialog::setBestScore(int) {}

void GameWinDialog::setFirstWin() {}

void GameWinDialog::setGold(int, int) {}

void GameWinDialog::showPlayButton(int) {}

void GameWinDialog::leaveThen(const std::function<void()>&) {}
