#include "board/CandySprite.h"

#include <iterator>

#include "core/CandyPictures.h"

bool CandySprite::initWithType(CandyAndTargetID candyType, Board* owner) {
    board = owner;
    type = candyType;
    cell = nullptr;
    reserved = false;
    dead = false;
    moving = false;
    animType = ExplosionAnimType::Default;
    updateImage();
    return true;
}

void CandySprite::updateImage() {
    // The picture table stops at 89: the plain sprites 90 and 91 have no picture.
    if (type <= kCandyNone || type >= static_cast<int>(std::size(szCandySpriteNames)) ||
        szCandySpriteNames[type][0] == '\0') {
        return;
    }
    initWithSpriteFrameName(szCandySpriteNames[type]);
}
