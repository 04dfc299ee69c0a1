#include "board/CandySource.h"

#include "board/Board.h"
#include "board/Cell.h"
#include "effects/SpawnManager.h"

bool CandySource::initWithCell(Cell* sourceCell, Board* owner, Level* sourceLevel) {
    cell = sourceCell;
    board = owner;
    level = sourceLevel;
    spawnManager = SpawnManager::getInstance();
    spawnPosition = board->getCellPosition(cell->row - 1, cell->col);
    return true;
}
