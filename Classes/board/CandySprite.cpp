#include "board/CandySprite.h"

#include <iterator>

#include "board/ChocolateCandySprite.h"
#include "board/PigCandySprite.h"
#include "board/TimebombCandySprite.h"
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

// PLACEHOLDER: replaced by its owner.
CandySprite::~CandySprite() = default;
bool CandySprite::explode(ExplosionReason) {
    return false;
}
void CandySprite::explodeSelf(bool) {}
void CandySprite::onNeighborExplosion(CandySprite*, ExplosionReason) {}
bool CandySprite::isFixed() {
    return false;
}
bool CandySprite::isExplodable() {
    return true;
}
bool CandySprite::isMovable() {
    return false;
}
bool CandySprite::isExplodableByNeighbor() {
    return false;
}
bool CandySprite::isEffectiveToNeighbors() {
    return false;
}
bool CandySprite::isMoving() {
    return moving;
}
void CandySprite::playExplosionAnimation(std::function<void()>) {}
void CandySprite::onDeath(bool) {}
void CandySprite::resetBehaviour() {}
void CandySprite::showEffect(qz::Node*, float, float, bool, std::function<void()>) {}
bool CandySprite::startMove(Cell*) {
    return false;
}
int PigCandySprite::_burstCount = 0;
int ChocolateCandySprite::_burstCount = 0;
bool TimebombCandySprite::decTime() {
    return false;
}
bool TimebombCandySprite::isTimeOver() {
    return false;
}
