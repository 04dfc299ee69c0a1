/*
 * Carries a candy from its setup to its death and back to the pool. explode() applies the rules
 * and tells the cell, explodeSelf() takes the candy off the board, and onDeath() reports it and
 * hands the sprite back. Subclasses change the outcome through the virtual is...() questions. A
 * death that is not silent raises board->dyingCount until onDeath(), which keeps the turn from
 * settling.
 */
#include "board/CandySprite.h"

#include <iterator>
#include <utility>

#include "board/Board.h"
#include "board/CandyPath.h"
#include "board/Cell.h"
#include "core/CandyPictures.h"
#include "effects/ParabolicSpline1To.h"
#include "effects/SpawnManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseSineIn.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/Layer.h"
#include "level/Level.h"

namespace {
constexpr float kEffectDuration = 1.5f;
constexpr float kFlightDuration = 1.0f;
constexpr float kFlightShrinkDuration = 0.8f;
constexpr float kFlightScale = 0.5f;
}  // namespace

CandySprite::~CandySprite() {
    delete path;
}

// Resets what an earlier life may have left behind, since sprites are reused. The candy starts in
// no cell.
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

bool CandySprite::explode(ExplosionReason reason) {
    if (dead || !isExplodable()) {
        return false;
    }
    // Covers and candies hit from a neighbouring cell do not report to their own cell, and only a
    // match spreads to the neighbours.
    if (!isFixed() && reason != ExplosionReason::Neighbor && cell != nullptr) {
        cell->onCandyExplosion(reason);
        if (isEffectiveToNeighbors() && reason == ExplosionReason::Matched) {
            cell->propagateToNeighbors();
        }
    }
    explodeSelf(false);
    return true;
}

void CandySprite::explodeSelf(bool silent) {
    if (dead) {
        return;
    }
    // Set before anything else, so a second hit during the animation does nothing and the death
    // counts once.
    dead = true;
    if (cell != nullptr) {
        // A cover never occupies the cell's candy slot.
        if (!isFixed()) {
            board->notifyCandyDeath(cell->row, cell->col);
        }
        cell = nullptr;
    }
    if (silent) {
        onDeath(true);
    } else {
        playExplosionAnimation([this] { onDeath(false); });
    }
}

void CandySprite::onNeighborExplosion(CandySprite*, ExplosionReason reason) {
    if (isExplodableByNeighbor() && reason == ExplosionReason::Matched) {
        // The Neighbor reason stops the spread here: explode() passes on only matches.
        explode(ExplosionReason::Neighbor);
    }
}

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

// A type without a picture keeps the frame the sprite already had.
void CandySprite::updateImage() {
    // The picture table stops at 89: the plain sprites 90 and 91 have no picture.
    if (type <= kCandyNone || type >= static_cast<int>(std::size(szCandySpriteNames)) ||
        szCandySpriteNames[type][0] == '\0') {
        return;
    }
    initWithSpriteFrameName(szCandySpriteNames[type]);
}

void CandySprite::playExplosionAnimation(std::function<void()> onDone) {
    // Comes before the move to the effect layer, because showEffect() needs the candy's parent and
    // its position on the board.
    showEffect(board->spawnManager->spawnCandyExplosionEffect(animType, type), kEffectDuration,
               1.0f, true, nullptr);
    // Raised before `onDone` can run, as onDeath() lowers it again, at once when no goal wants
    // this type.
    ++board->dyingCount;
    Level* level = board->level;
    const int target = level->getAcceptableTarget(type);
    if (target < 0) {
        onDone();
        return;
    }
    const qz::Vec2 from = getPosition();
    // The pool's reference keeps the sprite alive between the two layers.
    removeFromParent();
    board->effectLayer->addChild(this);
    auto* swoop = ParabolicSpline1To::create(kFlightDuration, from, level->targetPositions[target],
                                             from.y - board->cellSize.height);
    // The shrinking ends after 0.8 s, but the spawn lasts as long as the flight, so the death is
    // reported at 1 s.
    runAction(qz::Sequence::create(
        qz::Spawn::create(qz::EaseSineIn::create(swoop),
                          qz::ScaleTo::create(kFlightShrinkDuration, kFlightScale)),
        qz::CallFunc::create(std::move(onDone))));
}

void CandySprite::onDeath(bool silent) {
    removeFromParent();
    if (!silent) {
        board->level->onCandyAcquired(type);
        --board->dyingCount;
    }
    // Comes last: from here on the sprite belongs to the pool and may be handed out again.
    board->spawnManager->returnCandySprite(this);
}

void CandySprite::resetBehaviour() {
    // This also drops pending end callbacks; a candy stopped in its flight to a goal would never
    // reach onDeath(), and dyingCount would stay raised.
    stopAllActions();
    setScale(board->candyScale);
    if (cell != nullptr) {
        setPosition(board->getCellPosition(cell->row, cell->col));
    }
}

void CandySprite::showEffect(qz::Node* effect, float duration, float scale, bool pooled,
                             std::function<void()> callback) {
    if (effect == nullptr) {
        return;
    }
    // Without a parent the candy has no place to show the effect, so a pooled one goes straight
    // back and the callback does not run.
    if (getParent() != nullptr) {
        board->showEffect(effect, getPosition(), duration, scale, pooled, std::move(callback));
    } else if (pooled) {
        board->spawnManager->returnEffect(effect);
    }
}
