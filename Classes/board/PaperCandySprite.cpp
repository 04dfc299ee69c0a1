/*
 * Takes paper off layer by layer: thicker paper counts once for the goal when it thins, and stays
 * in its cell because explode returns false.
 */
#include "board/PaperCandySprite.h"

#include "board/Board.h"
#include "data/SoundManager.h"
#include "level/Level.h"

bool PaperCandySprite::explode(ExplosionReason reason) {
    if (dead) {
        return false;
    }
    SoundManager::playEffectSound(SoundManager::die_tile_paper);
    if (type == kCandyPaper1) {
        return CandySprite::explode(reason);
    }
    type = kCandyPaper1;
    updateImage();
    board->level->onCandyAcquired(kCandyPaper1);
    return false;
}

bool PaperCandySprite::isFixed() {
    return true;
}
