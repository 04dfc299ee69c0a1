#include "board/FrozenCandySprite.h"

#include "board/Cell.h"
#include "data/SoundManager.h"

bool FrozenCandySprite::explode(ExplosionReason reason) {
    if (dead) {
        return false;
    }
    if (cell != nullptr) {
        --cell->iceLevel;
        --cell->coverCount;
    }
    SoundManager::playEffectSound(SoundManager::die_candy_25);
    if (type == kCandyIce1) {
        return CandySprite::explode(reason);
    }
    // Thinning is no goal count: only the break counts, when the ice dies.
    type = kCandyIce1;
    updateImage();
    return false;
}

bool FrozenCandySprite::isFixed() {
    return true;
}

bool FrozenCandySprite::isExplodableByNeighbor() {
    return true;
}
