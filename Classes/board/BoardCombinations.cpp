/*
 * Resolves a pair of candies in which the mix of kinds decides the effect, and runs the colour
 * bomb's lightning. explodeSpecialCandies adds up the two kind codes and picks a handler, which
 * gathers the other candies hit into delayed lists for explosionLists and explodes the pair itself
 * straight away. Colour bomb pairs with targets go through explodeFiveCandy, which queues the
 * targets and then casts one bolt at each. The bolts explode or convert targets one by one, while
 * the queued list still covers those not yet dealt with.
 */
#include "board/Board.h"

#include <cstdio>
#include <initializer_list>
#include <utility>

#include "board/CandySprite.h"
#include "core/CandyList.h"
#include "core/Math.h"
#include "data/SoundManager.h"
#include "effects/SpawnManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "level/Level.h"

namespace {

// Kind codes as the moved candy and as its partner; a pair is told apart by their sum.
constexpr int kColourBombFirst = 12;
// First codes are multiples of 4 and second codes run from 1 to 3, so each sum stands for one
// ordered pair: a stripe then an area bomb gives 4 + 2 = 6, an area bomb then a stripe 8 + 1 = 9.
// A new kind has to keep the sums distinct.
constexpr int kColourBombSecond = 3;
constexpr int kAreaBombFirst = 8;
constexpr int kAreaBombSecond = 2;
constexpr int kStripeFirst = 4;
constexpr int kStripeSecond = 1;

constexpr int kTwoLines = kStripeFirst + kStripeSecond;
constexpr int kLargeArea = kAreaBombFirst + kAreaBombSecond;
constexpr int kTwoColourBombs = kColourBombFirst + kColourBombSecond;

constexpr int kTwoLinesBonus = 200;
constexpr int kWavesBonus = 250;
constexpr int kLargeAreaBonus = 300;
constexpr int kColourBombBonus = 300;
constexpr int kTwoColourBombsBonus = 500;

constexpr float kTwoLinesDelay = 0.1f;
constexpr float kFirstWaveDelay = 0.15f;
constexpr float kSecondWaveDelay = 0.5f;
constexpr float kLargeAreaDelay = 0.15f;
// As long as a candy's own explosion effect shows.
constexpr float kLineEffectTime = 1.5f;

// Applies only when the targets are to be converted; a plain colour bomb strikes all its matches.
constexpr int kMaxSpecialTargets = 15;
// Serves both as the gap between two bolts and as the flight time of one, and the list delays and
// effect times below are multiples of it.
constexpr float kLightningStep = 0.1f;
constexpr float kSpinnerHalfTurnTime = 0.5f;
constexpr float kBurstScale = 1.5f;
constexpr float kTwoBombsBurstScale = 2.f;
constexpr const char* kSpinnerFrame = "res/pic/ig_candy/candy_6_0.png";
constexpr const char* kLightningFrame = "res/pic/ig_efx/efx_lightning6.png";

void play(SoundManager::SoundEffect effect) {
    SoundManager::playEffectSound(effect);
}

// A candy of no special kind counts as 0, so a colour bomb beside an ordinary candy gives just 12
// or 3, depending on which was moved.
int kindCode(int type, bool first) {
    if (type == kCandyColorBomb) {
        return first ? kColourBombFirst : kColourBombSecond;
    }
    if (isAreaBombCandy(type)) {
        return first ? kAreaBombFirst : kAreaBombSecond;
    }
    if (isStripedCandy(type)) {
        return first ? kStripeFirst : kStripeSecond;
    }
    return 0;
}

bool isRowStripe(int type) {
    return isStripedCandy(type) && candyKind(type) == kCandyRowStripeBase;
}

// The caller owns the new list until finishPair queues or deletes it.
CandyList* effectList(float delay) {
    auto* list = new CandyList();
    list->reason = ExplosionReason::SpecialEffect;
    list->delay = delay;
    return list;
}

void removeAll(List<CandySprite*>& list, const CandySprite* candy) {
    // Goes backwards so that a removal does not shift an entry that is still to be checked.
    for (int i = list.count - 1; i >= 0; --i) {
        if (list[i] == candy) {
            list.removeAt(i);
        }
    }
}

// The pair's own two explosions and its score, shown at `shown` in its colour.
void explodePair(Board& board, CandyList& pair, int score, const CandySprite* shown) {
    // Position and colour are read first, because the shown candy is one of the two exploded
    // below.
    const qz::Vec2 position = shown->getPosition();
    const int colourIndex = candyColor(shown->type);
    for (CandySprite* candy : pair.candies) {
        board.explodeCandy(candy, pair.reason, ConvertTo::Nothing);
    }
    board.level->addScore(score);
    board.showScoreLabel(score, position, colourIndex);
}

// Takes over the given lists: one with candies goes to the queue, an empty one is deleted, so
// callers must not touch them afterwards. The pair's animType has to be set before this call,
// since the explosions happen inside it.
void finishPair(Board& board, List<CandyList*>& queue, CandyList& pair,
                std::initializer_list<CandyList*> lists, SoundManager::SoundEffect sound, int score,
                const CandySprite* shown) {
    for (CandyList* list : lists) {
        if (list->candies.isEmpty()) {
            delete list;
        } else {
            queue.add(list);
        }
    }
    play(sound);
    explodePair(board, pair, score, shown);
}

// Both lines cross at the first candy, which the queries leave out. The partner would be caught by
// a line if it shares that row or column, so it is removed; the pair explodes on its own.
void twoLines(Board& board, List<CandyList*>& queue, CandyList& pair, int score) {
    CandySprite* first = pair.candies[0];
    CandySprite* second = pair.candies[1];
    first->animType = ExplosionAnimType::RowAndColumn;
    second->animType = ExplosionAnimType::ColorBurst;
    CandyList* lines = effectList(kTwoLinesDelay);
    board.getAliveCandiesAtRow(first->cell->row, first->cell->col, lines->candies, false);
    board.getAliveCandiesAtCol(first->cell->row, first->cell->col, lines->candies, false);
    removeAll(lines->candies, second);
    finishPair(board, queue, pair, {lines}, SoundManager::die_candy_2x3, score + kTwoLinesBonus,
               first);
}

// The line through (row, col) without its centre and the two beside it whole.
void addThreeLines(Board& board, int row, int col, bool rows, List<CandySprite*>& out) {
    if (rows) {
        board.getAliveCandiesAtRow(row, col, out, false);
        board.getAliveCandiesAtRow(row - 1, col, out, true);
        board.getAliveCandiesAtRow(row + 1, col, out, true);
    } else {
        board.getAliveCandiesAtCol(row, col, out, false);
        board.getAliveCandiesAtCol(row, col - 1, out, true);
        board.getAliveCandiesAtCol(row, col + 1, out, true);
    }
}

// The second wave's lines get an effect of their own when they go off, at the stripe's cell.
void showSecondWaveLater(Board& board, ExplosionAnimType lines, int type,
                         const qz::Vec2& position) {
    // The callback runs after the stripe has exploded, so it holds copies of the type and position
    // rather than the candy.
    Board* owner = &board;
    board.runAction(qz::Sequence::create(
        qz::DelayTime::create(kSecondWaveDelay),
        qz::CallFunc::create([owner, lines, type, position] {
            owner->showEffect(owner->spawnManager->spawnCandyExplosionEffect(lines, type), position,
                              kLineEffectTime, 1.f, true, nullptr);
        })));
}

// The waves are centred on the stripe whichever candy was moved, and the first follows the
// stripe's own direction. A row stripe at (4, 4) clears rows 3 to 5 after 0.15 s, then columns 3
// to 5 after 0.5 s. The block where they cross is gathered into both lists.
void wavesOfLines(Board& board, List<CandyList*>& queue, CandyList& pair, int score) {
    const bool stripeFirst = isStripedCandy(pair.candies[0]->type);
    CandySprite* stripe = pair.candies[stripeFirst ? 0 : 1];
    CandySprite* bomb = pair.candies[stripeFirst ? 1 : 0];
    const bool rowsFirst = isRowStripe(stripe->type);
    stripe->animType = rowsFirst ? ExplosionAnimType::ThreeRows : ExplosionAnimType::ThreeColumns;
    bomb->animType = ExplosionAnimType::ColorBurst;
    const int row = stripe->cell->row;
    const int col = stripe->cell->col;
    CandyList* first = effectList(kFirstWaveDelay);
    CandyList* second = effectList(kSecondWaveDelay);
    addThreeLines(board, row, col, rowsFirst, first->candies);
    addThreeLines(board, row, col, !rowsFirst, second->candies);
    removeAll(first->candies, bomb);
    removeAll(second->candies, bomb);
    // Has to be tested before finishPair, which deletes the second list when it is empty.
    if (!second->candies.isEmpty()) {
        showSecondWaveLater(
            board, rowsFirst ? ExplosionAnimType::ThreeColumns : ExplosionAnimType::ThreeRows,
            stripe->type, stripe->getPosition());
    }
    finishPair(board, queue, pair, {first, second}, SoundManager::die_candy_5x2,
               score + kWavesBonus, stripe);
}

void largeArea(Board& board, List<CandyList*>& queue, CandyList& pair, int score) {
    CandySprite* first = pair.candies[0];
    CandySprite* second = pair.candies[1];
    first->animType = ExplosionAnimType::BigBomb;
    second->animType = ExplosionAnimType::BigBomb;
    CandyList* area = effectList(kLargeAreaDelay);
    board.getAliveCandiesAtBigCross(first->cell->row, first->cell->col, second->cell->row,
                                    second->cell->col, area->candies);
    finishPair(board, queue, pair, {area}, SoundManager::die_candy_5x5, score + kLargeAreaBonus,
               first);
}

// The partner supplies both the colour to hunt for and the kind the targets turn into; an ordinary
// partner means they simply explode.
void colourBombWith(Board& board, List<CandyList*>& queue, CandyList& pair, int score) {
    const bool bombFirst = pair.candies[0]->type == kCandyColorBomb;
    CandySprite* five = pair.candies[bombFirst ? 0 : 1];
    CandySprite* other = pair.candies[bombFirst ? 1 : 0];
    const int colour = candyColor(other->type);
    if (colour == 0) {
        // Nothing to take a colour from: two plain explosions, scored as a group of two.
        explodePair(board, pair, score, pair.candies[0]);
        return;
    }
    auto* targets = new CandyList();
    board.getAliveCandies2(
        [other, colour](CandySprite* candy) {
            return candy != other && Board::isLightningTarget(candy, colour);
        },
        targets->candies);
    ConvertTo convertTo = ConvertTo::Nothing;
    if (isAreaBombCandy(other->type)) {
        convertTo = ConvertTo::AreaBomb;
    } else if (isStripedCandy(other->type)) {
        // Stands for a stripe of either direction; strike draws row or column anew for each
        // target.
        convertTo = ConvertTo::RowStripe;
    }
    // With 22 matches and a striped partner, 7 random ones are dropped and stay on the board as
    // they are.
    while (convertTo != ConvertTo::Nothing && targets->candies.count > kMaxSpecialTargets) {
        targets->candies.removeAt(Math::random(targets->candies.count));
    }
    score += kColourBombBonus;
    if (!targets->candies.isEmpty()) {
        // The targets now belong to explodeFiveCandy, which queues them and also adds the score,
        // so neither is done here.
        board.explodeFiveCandy(five, other, pair.reason, targets, score, convertTo);
        return;
    }
    delete targets;
    finishPair(board, queue, pair, {}, SoundManager::die_candy_6, score, five);
}

// Colour plays no part here: the targets are all the other candies that can explode and are not
// moving. They are not converted, so their number is not capped.
void twoColourBombs(Board& board, List<CandyList*>& queue, CandyList& pair, int score) {
    CandySprite* first = pair.candies[0];
    CandySprite* second = pair.candies[1];
    auto* targets = new CandyList();
    board.getAliveCandies2(
        [first, second](CandySprite* candy) {
            return candy != first && candy != second && candy->isExplodable() && !candy->isMoving();
        },
        targets->candies);
    score += kTwoColourBombsBonus;
    if (!targets->candies.isEmpty()) {
        board.explodeFiveCandy(first, second, pair.reason, targets, score, ConvertTo::Nothing);
        return;
    }
    delete targets;
    finishPair(board, queue, pair, {}, SoundManager::die_candy_6x6, score, first);
}

// The colour bomb's lightning reaching target `index`, which stood at `at` when it was cast.
void strike(Board& board, const List<CandyList*>& queue, CandyList* targets, int index,
            CandySprite* target, IntVec2 at, ConvertTo convertTo, float wait) {
    // Only a list still queued may be written; it normally outlives every strike.
    const bool queued = queue.contains(targets);
    // A target taken meanwhile may be back in its pool or even in use again elsewhere.
    if (board.candies[at.row][at.col] != target || target->dead) {
        if (queued) {
            // The entry is blanked instead of removed, because the bolts still in flight refer to
            // their targets by index.
            targets->candies[index] = nullptr;
        }
        return;
    }
    if (convertTo == ConvertTo::Nothing) {
        board.explodeCandyByFunction(target, ExplosionReason::SpecialEffect, ConvertTo::Nothing, 0);
        if (queued) {
            targets->candies[index] = nullptr;
        }
        return;
    }
    if (convertTo == ConvertTo::RowStripe || convertTo == ConvertTo::ColumnStripe) {
        convertTo = Math::random() ? ConvertTo::RowStripe : ConvertTo::ColumnStripe;
    }
    CandySprite* born = board.convertCandy(target, convertTo);
    if (born == nullptr) {
        return;
    }
    if (queued) {
        // The list must point at the new candy in place of the old one, so that it still covers
        // this target when its delay runs out.
        targets->candies[index] = born;
    }
    Board* owner = &board;
    // On the new candy itself, so that the wait ends with it if it goes off earlier.
    born->runAction(
        qz::Sequence::create(qz::DelayTime::create(wait), qz::CallFunc::create([owner, born] {
                                 owner->explodeCandyByFunction(born, ExplosionReason::SpecialEffect,
                                                               ConvertTo::Nothing, 0);
                             })));
}

bool canStrike(const CandySprite* target) {
    return target != nullptr && target->cell != nullptr;
}

// Both frames come with the game's sheets; without them the targets go off with their list.
bool lightningFramesLoaded() {
    for (const char* frame : {kSpinnerFrame, kLightningFrame}) {
        if (qz::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame) == nullptr) {
            std::fprintf(stderr,
                         "Board: the colour bomb's frame \"%s\" is not loaded, so its lightning "
                         "is not shown and its targets go off with their list; load the game's "
                         "sheets before playing.\n",
                         frame);
            return false;
        }
    }
    return true;
}

qz::Sprite* effectSprite(Board& board, const char* frame, const qz::Vec2& position) {
    qz::Sprite* sprite = qz::Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(position);
    board.effectLayer->addChild(sprite);
    return sprite;
}

}  // namespace

// Only borrows the list, which the callers have already queued. Bolt i starts at (i + 1) * 0.1 s
// and lands 0.1 s later, so the third bolt lands at 0.4 s.
void Board::castColourLightning(const qz::Vec2& from, CandyList* targets, ConvertTo convertTo) {
    Board& board = *this;
    if (!lightningFramesLoaded()) {
        return;
    }
    qz::Sprite* spinner = effectSprite(board, kSpinnerFrame, from);
    spinner->setScale(board.candyScale);
    spinner->runAction(
        qz::RepeatForever::create(qz::RotateBy::create(kSpinnerHalfTurnTime, 180.f)));
    const int count = targets->candies.count;
    // Finds the last target that gets a bolt, because that bolt also removes the spinner; trailing
    // entries that are null or have no cell would never do it.
    int last = count - 1;
    while (last >= 0 && !canStrike(targets->candies[last])) {
        --last;
    }
    // Counts from each conversion. With 10 targets it is 1.1 s, so the first candy, converted at
    // 0.2 s, is due at 1.3 s and the last at 2.2 s. explodeFiveCandy gives the list a delay of 1.4
    // s, and the list holds the converted candies too.
    const float wait = static_cast<float>(count + 1) * kLightningStep;
    for (int i = 0; i <= last; ++i) {
        CandySprite* target = targets->candies[i];
        if (!canStrike(target)) {
            continue;
        }
        qz::Sprite* bolt = effectSprite(board, kLightningFrame, from);
        const qz::Vec2 to = target->getPosition();
        // The cell is noted now, so that strike can tell whether the same candy still stands there
        // when the bolt lands.
        const IntVec2 at{target->cell->row, target->cell->col};
        bolt->setAnchorPoint(qz::Vec2(0.5f, 0.5f));
        bolt->setScale(0.f);
        bolt->setVisible(false);
        bolt->setRotation(Math::getRotation(from, to) + 90.f);
        // The bolt is stretched to the whole distance while its centre moves to the midpoint, so
        // it ends up joining both ends. For 300 units and a frame 100 wide, the scale is 3 and the
        // centre stops at 150.
        const float span = from.distance(to) / bolt->getContentSize().width;
        Board* owner = &board;
        const bool final = i == last;
        bolt->runAction(qz::Sequence::create(
            qz::DelayTime::create(static_cast<float>(i + 1) * kLightningStep), qz::Show::create(),
            qz::Spawn::create(qz::MoveTo::create(kLightningStep, (from + to) * 0.5f),
                              qz::ScaleTo::create(kLightningStep, span, 1.f)),
            qz::CallFunc::create([owner, targets, i, target, at, convertTo, wait, final, spinner] {
                strike(*owner, owner->explosionLists, targets, i, target, at, convertTo, wait);
                if (final) {
                    spinner->removeFromParent();
                }
            }),
            qz::RemoveSelf::create()));
    }
}

// Returns true when the pair has been exploded and scored or its score is pending; false leaves
// the list untouched for the caller. It needs exactly two living candies that still have cells, as
// the handlers read those cells.
bool Board::explodeSpecialCandies(CandyList& list, int score) {
    if (!list.specialAtFirst || list.candies.count != 2) {
        return false;
    }
    CandySprite* first = list.candies[0];
    CandySprite* second = list.candies[1];
    if (first == nullptr || second == nullptr || first->dead || second->dead ||
        first->cell == nullptr || second->cell == nullptr) {
        return false;
    }
    const int sum = kindCode(first->type, true) + kindCode(second->type, false);
    switch (sum) {
        case kTwoLines:
            twoLines(*this, explosionLists, list, score);
            return true;
        case kStripeFirst + kAreaBombSecond:
        case kAreaBombFirst + kStripeSecond:
            wavesOfLines(*this, explosionLists, list, score);
            return true;
        case kLargeArea:
            largeArea(*this, explosionLists, list, score);
            return true;
        // Sums 3 and 12 are a colour bomb with a partner of code 0; the other four pair it with a
        // stripe or an area bomb, in either order.
        case kColourBombSecond:
        case kColourBombFirst:
        case kStripeFirst + kColourBombSecond:
        case kColourBombFirst + kStripeSecond:
        case kAreaBombFirst + kColourBombSecond:
        case kColourBombFirst + kAreaBombSecond:
            colourBombWith(*this, explosionLists, list, score);
            return true;
        case kTwoColourBombs:
            twoColourBombs(*this, explosionLists, list, score);
            return true;
        // Reached, among others, by one stripe or area bomb beside an ordinary candy, with sums 1,
        // 2, 4 and 8.
        default:
            return false;
    }
}

// Takes ownership of the targets by queuing them. Partner and targets may both be null, in which
// case only the bomb explodes.
bool Board::explodeFiveCandy(CandySprite* five, CandySprite* partner, ExplosionReason reason,
                             CandyList* targets, int score, ConvertTo convertTo) {
    // Positions and the partner's type are read before the explosions below take both candies.
    const qz::Vec2 at = five->getPosition();
    const bool twoBombs = partner != nullptr && partner->type == kCandyColorBomb;
    const qz::Vec2 burstAt = twoBombs ? (at + partner->getPosition()) * 0.5f : at;
    play(twoBombs ? SoundManager::die_candy_6x6 : SoundManager::die_candy_6);
    explodeCandy(five, reason, ConvertTo::Nothing);
    if (partner != nullptr) {
        // The burst shown below, midway between two colour bombs or at the single one, stands in
        // for the partner's own effect.
        partner->animType = ExplosionAnimType::NoEffect;
        explodeCandy(partner, reason, ConvertTo::Nothing);
    }
    const int count = targets != nullptr ? targets->candies.count : 0;
    if (targets != nullptr) {
        targets->reason = ExplosionReason::SpecialEffect;
        // For 10 targets the list waits 1.4 s and the burst lasts 1.2 s, while the last bolt lands
        // at 1.1 s, so the bolts come before both.
        targets->delay = static_cast<float>(count + 4) * kLightningStep;
        explosionLists.add(targets);
    }
    // The score is added in the effect's callback, not at once, and its label appears at the first
    // bomb even when the burst is midway between two.
    showEffect(spawnManager->spawnFiveExplosionEffect(true), burstAt,
               static_cast<float>(count + 2) * kLightningStep,
               twoBombs ? kTwoBombsBurstScale : kBurstScale, true, [this, score, at] {
                   level->addScore(score);
                   showScoreLabel(score, at, 0);
               });
    if (count > 0) {
        castColourLightning(burstAt, targets, convertTo);
    }
    return true;
}
