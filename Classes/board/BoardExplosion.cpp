/*
 * Turns queued groups of candies into explosions, points, special candies and floating score
 * labels. explodeCandies works off the due lists in explosionLists and searches the grid for new
 * groups when none was due. Each list goes through explodeCandyList, then candy by candy through
 * explodeCandyByFunction and explodeCandy, ending in the candy's own explosion or in convertCandy.
 * Special candies that go off add lists to the queue while it is being walked. The reserved flag
 * has two uses here: it keeps a candy out of a second group during the search, and it shields a
 * newborn special from one hit.
 */
#include "board/Board.h"
#include "board/Ranking.h"

#include <algorithm>
#include <cstdio>

#include "board/CandySprite.h"
#include "core/CandyColours.h"
#include "core/CandyKinds.h"
#include "core/CandyList.h"
#include "core/Math.h"
#include "data/SoundManager.h"
#include "effects/SpawnManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/Label.h"
#include "level/Level.h"

// Shared with the swap search, which fills two entries per cell where the cascade search fills
// one, so 180 entries serve at most 90 cells. Either search overwrites the other's results; read
// them before starting the next one.
int g_scoreList[180];
int g_rankList[180];

namespace {

constexpr int kBaseCandyScore = 50;
constexpr int kComboCandyScore = 10;
constexpr float kConversionEffectTime = 1.f;
constexpr float kLabelRiseTime = 1.f;
// Hold and fade together last as long as the rise, 0.5 + 0.5 = 1, so the label is fully faded just
// as it stops.
constexpr float kLabelHoldTime = 0.5f;
constexpr float kLabelFadeTime = 0.5f;

void play(SoundManager::SoundEffect effect) {
    SoundManager::playEffectSound(effect);
}

bool inRange(int type, int first, int last) {
    return type >= first && type <= last;
}

bool isRowStripe(int type) {
    // A striped type is its base plus a colour, as convertCandy builds it, so the range starts one
    // past the base.
    return inRange(type, kCandyRowStripeBase + 1, colouredLast(kCandyRowStripeBase));
}

bool isColumnStripe(int type) {
    return inRange(type, kCandyColumnStripeBase + 1, colouredLast(kCandyColumnStripeBase));
}

// What a matched group of this size and shape leaves behind.
struct Birth {
    ConvertTo kind = ConvertTo::Nothing;
    int bonus = 0;
    // Index into the group. -1 matches no candy, so nothing is converted, and explodeCandyList
    // then places the label by the first candy.
    int at = -1;
};

// Relies on the order in which canBeBroken fills a group: the centre candy first, then the longer
// arm, then the other one.
Birth birthOf(Board& board, const CandyList& list) {
    const List<CandySprite*>& group = list.candies;
    const int n = group.count;
    // A group of four or five made by the player's swap leaves its special where the swap was.
    auto place = [&list, n] { return list.specialAtFirst ? 0 : Math::random(n); };
    switch (n) {
        case 4:
            // Four candies can only be a straight line, as two arms need at least five. A row of
            // four (2) leaves a column stripe and a column of four (1) a row stripe, so the stripe
            // clears across the line that made it.
            switch (board.existOnLine(group[0], group[1], group[2])) {
                case 2:
                    return {ConvertTo::ColumnStripe, 100, place()};
                case 1:
                    return {ConvertTo::RowStripe, 100, place()};
                default:
                    return {};
            }
        case 5:
            // Entries 0, 2 and 4 tell a straight five from a bent one: in an L or T of 1 + 2 + 2
            // candies, entry 2 lies on the first arm and entry 4 on the second, so the three share
            // no line.
            if (board.existOnLine(group[0], group[2], group[4]) != 0) {
                return {ConvertTo::ColorBomb, 200, place()};
            }
            return {ConvertTo::AreaBomb, 150, place()};
        case 6:
            return {ConvertTo::AreaBomb, 150, 0};
        case 7:
            return {ConvertTo::ColorBomb, 200, 0};
        default:
            return {};
    }
}

void playSoundOf(int type) {
    const CandyKind* kind = candyKindOf(type);
    if (kind != nullptr && kind->goesOff) {
        play(*kind->goesOff);
    }
}

// Queues the candies a special candy takes with it; the sound plays even when it takes none.
// True when a colour bomb's lightning has taken over the candy's own explosion.
bool setOffEffect(Board& board, List<CandyList*>& queue, CandySprite* candy, ExplosionReason reason,
                  int score) {
    // The candy's cell is read below without a check; explodeCandyByFunction calls this for
    // candies that sit in an uncovered cell.
    const int type = candy->type;
    if (!isSpecialCandy(type)) {
        playSoundOf(type);
        return false;
    }
    const int row = candy->cell->row;
    const int col = candy->cell->col;
    // The list is handed to explodeFiveCandy, deleted here when it stays empty, or queued, after
    // which explodeDueLists deletes it.
    auto* list = new CandyList();
    if (isRowStripe(type)) {
        board.getAliveCandiesAtRow(row, col, list->candies, false);
    } else if (isColumnStripe(type)) {
        board.getAliveCandiesAtCol(row, col, list->candies, false);
    } else if (isAreaBombCandy(type)) {
        board.getAliveCandiesAtCross(row, col, list->candies, false);
    } else {
        // The colour bomb's gathering: the candies of one colour that the bomb may take.
        const int colour = board.level->getRandomColor();
        // Colour 0 means the level has none to offer; the list then stays empty and the bomb
        // explodes like a plain candy.
        if (colour != 0) {
            board.getAliveCandies2(
                [colour](CandySprite* other) { return Board::isLightningTarget(other, colour); },
                list->candies);
        }
        if (!list->candies.isEmpty()) {
            return board.explodeFiveCandy(candy, nullptr, reason, list, score, ConvertTo::Nothing);
        }
    }
    playSoundOf(type);
    if (list->candies.isEmpty()) {
        delete list;
        return false;
    }
    // This reason keeps the list from being taken for a match: it leaves no special behind and two
    // candies in it are not treated as a swapped pair. It still raises the combo.
    list->reason = ExplosionReason::SpecialEffect;
    queue.add(list);
    return false;
}

// Explodes every due list in arrival order, those queued meanwhile included.
bool explodeDueLists(Board& board, List<CandyList*>& queue) {
    bool exploded = false;
    int index = 0;
    // The count is read afresh on every round because an explosion may add lists. They join at the
    // end, so `index` still names the current list when it is removed; a delayed list is stepped
    // over and stays queued.
    while (index < queue.count) {
        CandyList* list = queue[index];
        if (list->delay > 0.f) {
            ++index;
            continue;
        }
        board.explodeCandyList(*list);
        queue.removeAt(index);
        delete list;
        exploded = true;
    }
    return exploded;
}

// Queues every group the board holds, the largest first; a candy joins one group at most.
void queueCascades(Board& board, List<CandyList*>& queue) {
    // Marks left by newborn specials must go first: a reserved candy neither starts nor extends a
    // line.
    board.clearCandiesReserved();
    const int cells = board.getExplosionPossibilities(g_scoreList, g_rankList);
    CandyList* list = nullptr;
    // Ranks run from the highest score down, so the first score of 0 ends the search.
    for (int rank = 0; rank < cells && g_scoreList[g_rankList[rank]] > 0; ++rank) {
        const int index = g_rankList[rank];
        if (list == nullptr) {
            list = new CandyList();
        }
        // Reserving the candies found makes lower-ranked cells of the same group come up empty.
        // The index counts row by row: with 9 columns, 23 is row 2, column 5.
        if (board.canBeBroken(IntVec2{index / board.cols, index % board.cols}, list, true,
                              nullptr) > 0) {
            queue.add(list);
            list = nullptr;
        }
    }
    // Left over when the last search found nothing; otherwise null.
    delete list;
    // The marks must not outlive the search: explodeCandyByFunction would take them for newborn
    // specials and spare every candy just queued.
    board.clearCandiesReserved();
}

}  // namespace

// Returns whether any list was worked off, so a caller can repeat the step until the board is
// quiet. Lists that are still delayed do not count.
bool Board::explodeCandies() {
    if (explodeDueLists(*this, explosionLists)) {
        return true;
    }
    queueCascades(*this, explosionLists);
    return explodeDueLists(*this, explosionLists);
}

void Board::explodeCandyList(CandyList& list) {
    List<CandySprite*>& group = list.candies;
    // Backwards, so that a removal does not shift entries still to be visited.
    for (int i = group.count - 1; i >= 0; --i) {
        if (group[i] == nullptr) {
            group.removeAt(i);
        }
    }
    if (group.isEmpty()) {
        return;
    }
    int perCandy = kBaseCandyScore;
    // A booster scores the plain 50 per candy and restarts the combo at 1, so the next group
    // already earns a bonus.
    if (list.reason == ExplosionReason::Booster) {
        comboCount = 1;
    } else {
        const int combo = comboCount;
        if (combo >= 1) {
            play(SoundManager::comboSound(combo));
        }
        // At a combo of 2 a candy is worth 50 + 10 * 2 = 70, and the count moves on to 3. The
        // first group, at 0, plays no combo sound.
        perCandy += kComboCandyScore * combo;
        comboCount = combo + 1;
    }
    // A swapped special pair sets each other off; any other pair explodes as a group.
    if (list.reason == ExplosionReason::Matched && group.count == 2 &&
        explodeSpecialCandies(list, 2 * perCandy)) {
        return;
    }
    const Birth birth = list.reason == ExplosionReason::Matched ? birthOf(*this, list) : Birth{};
    // Position and colour are taken before the loop, because the candy shown may be exploded or
    // replaced in it.
    const CandySprite* shown = group[std::max(birth.at, 0)];
    const qz::Vec2 position = shown->getPosition();
    const int colourIndex = candyColor(shown->type);
    // Four in a row at a combo of 0 give 100 + 4 * 50 = 300 if all four explode; a candy that
    // refuses to explode adds nothing.
    int score = birth.bonus;
    for (int i = 0; i < group.count; ++i) {
        const ConvertTo convertTo = i == birth.at ? birth.kind : ConvertTo::Nothing;
        if (explodeCandyByFunction(group[i], list.reason, convertTo, score)) {
            score += perCandy;
        }
    }
    level->addScore(score);
    showScoreLabel(score, position, colourIndex);
}

// Decides whether a candy explodes at all; false means that it earns no points.
bool Board::explodeCandyByFunction(CandySprite* candy, ExplosionReason reason, ConvertTo convertTo,
                                   int score) {
    if (candy == nullptr || candy->dead) {
        return false;
    }
    // A special born from a group carries this mark. The first hit merely removes it, so the new
    // candy outlives one list that sweeps over it; the next hit sets it off.
    if (candy->reserved) {
        candy->reserved = false;
        return false;
    }
    if (candy->isMoving()) {
        return false;
    }
    // The effect has to be gathered before explodeCandy, which may take the candy out of its cell.
    // Under a cover a special does not go off, as the cover takes the hit.
    if (candy->cell != nullptr && candy->cell->coverCount == 0 &&
        setOffEffect(*this, explosionLists, candy, reason, score)) {
        return true;
    }
    explodeCandy(candy, reason, convertTo);
    return true;
}

void Board::explodeCandy(CandySprite* candy, ExplosionReason reason, ConvertTo convertTo) {
    if (candy == nullptr || candy->dead || candy->isMoving()) {
        return;
    }
    Cell* at = candy->cell;
    // Without a cell there is no place for a new form, so a requested conversion leaves the candy
    // untouched.
    if (at == nullptr) {
        if (convertTo == ConvertTo::Nothing) {
            candy->explode(reason);
        }
        return;
    }
    // The cover takes the hit and the candy beneath does not explode, though a requested
    // conversion still happens. The cell was fetched above because convertCandy clears the old
    // candy's link to it.
    if (at->coverCount > 0) {
        if (convertTo != ConvertTo::Nothing) {
            convertCandy(candy, convertTo);
        }
        at->onCandyExplosion(reason);
        return;
    }
    switch (convertTo) {
        case ConvertTo::Nothing:
            candy->explode(reason);
            return;
        case ConvertTo::Chocolate:
            convertCandy(candy, convertTo);
            return;
        default:
            // This path does not call explode, so the cell and its neighbours are told here, while
            // the old candy can still be asked about its effect on them.
            at->onCandyExplosion(reason);
            if (reason == ExplosionReason::Matched && candy->isEffectiveToNeighbors()) {
                at->propagateToNeighbors();
            }
            if (CandySprite* born = convertCandy(candy, convertTo)) {
                born->reserved = true;
            }
    }
}

CandySprite* Board::convertCandy(CandySprite* candy, ConvertTo convertTo) {
    // Only a candy in a cell has a place for its new form to take.
    if (candy == nullptr || candy->cell == nullptr) {
        return nullptr;
    }
    // The last digit of a type is its colour, so adding it to another base keeps the colour: a
    // candy ending in 3 becomes the row stripe kCandyRowStripeBase + 3.
    int colour = candy->type % 10;
    int type = kCandyNone;
    switch (convertTo) {
        case ConvertTo::RowStripe:
            type = kCandyRowStripeBase + colour;
            break;
        case ConvertTo::ColumnStripe:
            type = kCandyColumnStripeBase + colour;
            break;
        case ConvertTo::AreaBomb:
            type = kCandyAreaBombBase + colour;
            break;
        case ConvertTo::ColorBomb:
            type = kCandyColorBomb;
            break;
        case ConvertTo::Chocolate:
            type = kCandyChocolate;
            break;
        case ConvertTo::PigCandy:
            // A candy without a colour takes a random one from the level; when the level has none
            // the conversion is refused.
            colour = candyColor(candy->type) != 0 ? colour : level->getRandomColor();
            if (colour == 0) {
                return nullptr;
            }
            type = kCandyPigBase + colour;
            break;
        default:
            return nullptr;
    }
    // The new sprite is made before anything on the board changes, so a failure leaves the old
    // candy in place.
    CandySprite* born = spawnManager->spawnCandySprite(static_cast<CandyAndTargetID>(type), this);
    Cell* at = candy->cell;
    if (born == nullptr) {
        std::fprintf(stderr,
                     "Board: candy %d at (%d, %d) cannot become %d, which has no sprite; it "
                     "stays as it is.\n",
                     candy->type, at->row, at->col, type);
        return nullptr;
    }
    if (convertTo == ConvertTo::RowStripe || convertTo == ConvertTo::ColumnStripe ||
        convertTo == ConvertTo::AreaBomb || convertTo == ConvertTo::ColorBomb) {
        candy->showEffect(spawnManager->spawnCandyConversionEffect(convertTo, colour),
                          kConversionEffectTime, 1.f, true, nullptr);
    }
    born->setPosition(candy->getPosition());
    born->setScale(candyScale);
    born->cell = at;
    candies[at->row][at->col] = born;
    addChildCandy(born);
    const bool silent = convertTo == ConvertTo::Chocolate || isOrdinaryCandy(candy->type);
    // The cell now belongs to the new candy. Cutting the link first keeps the old one from
    // reaching it while it explodes.
    candy->cell = nullptr;
    candy->explodeSelf(silent);
    return born;
}

CandySprite* Board::convertCandy(CandySprite* candy, BoosterType booster) {
    switch (booster) {
        case BoosterType::RowClear:
            return convertCandy(candy, ConvertTo::RowStripe);
        case BoosterType::ColumnClear:
            return convertCandy(candy, ConvertTo::ColumnStripe);
        case BoosterType::CrossClear:
            return convertCandy(candy, ConvertTo::AreaBomb);
        default:
            return nullptr;
    }
}

// Returns 2 for a shared row, 1 for a shared column and 0 otherwise, also when a candy or its cell
// is missing. Gaps between the candies are not noticed.
int Board::existOnLine(CandySprite* a, CandySprite* b, CandySprite* c) const {
    if (a == nullptr || b == nullptr || c == nullptr || a->cell == nullptr || b->cell == nullptr ||
        c->cell == nullptr) {
        return 0;
    }
    if (a->cell->row == b->cell->row && b->cell->row == c->cell->row) {
        return 2;
    }
    if (a->cell->col == b->cell->col && b->cell->col == c->cell->col) {
        return 1;
    }
    return 0;
}

// Scores each cell by the size of the group centred on it and ranks the cell indices. The result
// is the number of cells, not of groups, so callers must stop at the first score of 0.
int Board::getExplosionPossibilities(int* scores, int* ranks) {
    const int count = rows * cols;
    if (lineSearchMemo.recall(*this, scores, ranks, count)) {
        return count;
    }
    for (int index = 0; index < count; ++index) {
        scores[index] = canBeBroken(index / cols, index % cols);
    }
    rankByScore(scores, ranks, count);
    lineSearchMemo.remember(scores, ranks, count);
    return count;
}

void Board::clearCandiesReserved() {
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            if (candies[row][col] != nullptr) {
                candies[row][col]->reserved = false;
            }
        }
    }
}

// The rise shrinks near the top: with cells 80 high, a label that starts 30 above origin.y climbs
// 50. A colour index outside the table falls back to the first tint.
void Board::showScoreLabel(int score, const qz::Vec2& position, int colourIndex) {
    qz::Label* label = spawnManager->spawnScoreLabel(score);
    if (label == nullptr) {
        return;
    }
    label->setPosition(position);
    const bool tinted = colourIndex >= 0 && colourIndex < kCandyColourRows;
    label->setColor(kCandyColours[tinted ? colourIndex : 0].tint);
    scoreLayer->addChild(label);
    // One cell up, but never above one cell over the top row.
    const float rise =
        std::min(cellSize.height, cellSize.height + origin.y - label->getPosition().y);
    SpawnManager* pool = spawnManager;
    label->runAction(qz::Sequence::create(
        qz::Spawn::create(qz::MoveBy::create(kLabelRiseTime, qz::Vec2(0.f, rise)),
                          qz::Sequence::create(qz::DelayTime::create(kLabelHoldTime),
                                               qz::FadeOut::create(kLabelFadeTime))),
        qz::CallFunc::create([label, pool] {
            // Detached first, so the pool gets back a label without a parent.
            label->removeFromParent();
            pool->returnScoreLabel(label);
        })));
}
