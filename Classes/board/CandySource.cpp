/*
 * Makes new candies for one cell: the level picks the type, the spawn manager supplies the sprite
 * and the board takes it as a child. initWithCell must run first, since spawning uses the pointers
 * it stores.
 */
#include "board/CandySource.h"

#include "board/Board.h"
#include "board/CandySprite.h"
#include "board/Cell.h"
#include "effects/SpawnManager.h"
#include "level/Level.h"

bool CandySource::initWithCell(Cell* sourceCell, Board* owner, Level* sourceLevel) {
    cell = sourceCell;
    board = owner;
    level = sourceLevel;
    spawnManager = SpawnManager::getInstance();
    // A source in row 0 asks for row -1, one cell above the grid.
    spawnPosition = board->getCellPosition(cell->row - 1, cell->col);
    return true;
}

CandySprite* CandySource::spawnNewCandy() {
    CandySprite* candy =
        spawnManager->spawnCandySprite(level->generateNewCandy(false, 0, 0), board);
    if (candy != nullptr) {
        candy->setPosition(spawnPosition);
        candy->setScale(board->candyScale);
        board->addChildCandy(candy);
    }
    return candy;
}

CandySprite* CandySource::reserveCandy() {
    CandySprite* candy = spawnNewCandy();
    if (candy != nullptr) {
        reservedCandies.add(candy);
    }
    return candy;
}

void CandySource::resetForMove() {
    reservedCandies.clear();
}
