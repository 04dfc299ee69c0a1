#pragma once

// The intro and the first settling of a game level take about two seconds.
constexpr int kMaxIntroFrames = 1200;

// The game scene's board has settled and takes the player's moves.
bool gameBoardWaits();

// A new game scene on the catalogue's level `number` (seed 1), running from the next frame on;
// false when the catalogue has no such level.
bool startGameLevel(int number);

// A finger on the game scene's board: down on a cell, then moved onto another and lifted there.
// A swap is the two a frame apart.
void pressBoardCell(int row, int column);
void dragToBoardCell(int row, int column);
