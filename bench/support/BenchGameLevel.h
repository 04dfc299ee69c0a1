#pragma once

struct BenchWindow;

// The game scene's board has settled and takes the player's moves.
bool gameBoardWaits();

// A new game scene on the catalogue's level `number` (seed 1), drawn until the intro is over and
// the board waits; false when the level does not build or never comes to rest.
bool openGameLevel(const BenchWindow& window, int number);
