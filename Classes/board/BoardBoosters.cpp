/*
 * Spends a booster on a candy the player picks, and places the boosters chosen before a level. A
 * used booster becomes one candy list on the explosion queue, and the stock goes down only after
 * that list has been queued, so a refused booster costs nothing. Boosters chosen beforehand turn
 * random ordinary candies into special ones instead. For those, boosterPlacing is set before the
 * dialog opens and is cleared by finishPlacing.
 */
#include "board/Board.h"

#include "board/CandySprite.h"
#include "core/CandyList.h"
#include "core/Math.h"
#include "data/GameData.h"
#include "dialog/LevelBoosterDialog.h"
#include "effects/SpawnManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "level/Level.h"
#include "scene/GameState.h"

namespace {

constexpr float kBoosterDelay = 0.1f;
constexpr float kBoosterEffectTime = 1.f;
constexpr float kLightningStep = 0.1f;
// The colour group waits this many lightning steps beyond its candies, so every bolt lands first.
constexpr int kColourGroupExtraSteps = 4;
constexpr float kPlacedTurn = 360.f;
constexpr float kPlacedTurnTime = 1.f;
constexpr float kBoosterDialogStay = 1.f;
constexpr int kBoosterDialogZOrder = 10;

// The candies an area booster clears around (row, col); false for a type that is not one.
bool gatherArea(Board& board, BoosterType type, int row, int col, List<CandySprite*>& out) {
    switch (type) {
        case BoosterType::RowClear:
            board.getAliveCandiesAtRow(row, col, out, true);
            return true;
        case BoosterType::ColumnClear:
            board.getAliveCandiesAtCol(row, col, out, true);
            return true;
        // The column leaves out its centre, because the row has already added it; otherwise the
        // chosen candy would be listed twice.
        case BoosterType::CrossClear:
            board.getAliveCandiesAtRow(row, col, out, true);
            board.getAliveCandiesAtCol(row, col, out, false);
            return true;
        case BoosterType::AreaClear:
            board.getAliveCandiesAtCross(row, col, out, true);
            return true;
        default:
            return false;
    }
}

// Needs a candy that still has a cell, which useBooster checks. The new group belongs to this
// function until it is queued, so the refusal path has to delete it.
bool useAreaBooster(Board& board, List<CandyList*>& queue, BoosterType type, CandySprite* candy) {
    auto* group = new CandyList();
    if (!gatherArea(board, type, candy->cell->row, candy->cell->col, group->candies) ||
        group->candies.isEmpty()) {
        delete group;
        return false;
    }
    candy->showEffect(board.spawnManager->spawnBoosterUseEffect(type), kBoosterEffectTime, 1.f,
                      true, nullptr);
    group->reason = ExplosionReason::Booster;
    group->delay = kBoosterDelay;
    queue.add(group);
    return true;
}

bool useColourBooster(Board& board, List<CandyList*>& queue, CandySprite* candy) {
    const int colour = candyColor(candy->type);
    if (colour == 0) {
        return false;
    }
    auto* group = new CandyList();
    board.getAliveCandies2(
        [colour](CandySprite* other) { return Board::isLightningTarget(other, colour); },
        group->candies);
    const int gathered = group->candies.count;
    if (gathered == 0) {
        delete group;
        return false;
    }
    group->reason = ExplosionReason::SpecialEffect;
    // With 6 candies the delay is (6 + 4) * 0.1 = 1 s, while the last bolt starts at 0.6 s and
    // lands at 0.7 s.
    group->delay = static_cast<float>(gathered + kColourGroupExtraSteps) * kLightningStep;
    queue.add(group);
    board.castColourLightning(candy->getPosition(), group, ConvertTo::Nothing);
    return true;
}

}  // namespace

void Board::consumeBooster(BoosterType type) {
    GameData* data = GameData::getInstance();
    --data->boosterCount[static_cast<int>(type)];
    data->saveBooster();
    if (boosterStockChanged) {
        boosterStockChanged();
    }
    clearHints(true);
    quietSteps = 0;
    // Moves the board out of Waiting, so canUseBooster refuses a second booster; skipNextTurn
    // blocks it as well, until that flag is cleared.
    state = State::Explode;
    skipNextTurn = true;
}

void Board::finishPlacing() {
    level->selectedBoosters.clear();
    boosterPlacing = false;
}

bool Board::canUseBooster(BoosterType) {
    return !GameState::_isPaused && !GameState::_isEnded && state == State::Waiting &&
           acceptingInput && !skipNextTurn;
}

bool Board::useBooster(BoosterType type, CandySprite* candy) {
    if (!canUseBooster(type) || candy == nullptr || candy->cell == nullptr) {
        return false;
    }
    const bool used = type == BoosterType::ColorClear
                          ? useColourBooster(*this, explosionLists, candy)
                          : useAreaBooster(*this, explosionLists, type, candy);
    if (used) {
        consumeBooster(type);
    }
    return used;
}

void Board::showSelectedBoosters() {
    boosterPlacing = true;
    LevelBoosterDialog* dialog = LevelBoosterDialog::createWithLevel(level, kBoosterDialogStay);
    if (dialog == nullptr) {
        makeSelectedBoosters();
        return;
    }
    dialog->closeCallback = [this] { makeSelectedBoosters(); };
    dialog->show(this, kBoosterDialogZOrder);
}

void Board::makeSelectedBoosters() {
    List<CandySprite*> ordinary;
    getAliveCandies([](CandyAndTargetID id) { return isOrdinaryCandy(id); }, ordinary);
    const List<int>& boosters = level->selectedBoosters;
    // Drops random candies until there is at most one per booster: 40 candies and 3 boosters leave
    // 3. With fewer candies than boosters, the surplus boosters are not placed; with no boosters
    // the list ends up empty and placing finishes at once.
    while (ordinary.count > boosters.count) {
        ordinary.removeAt(Math::random(ordinary.count));
    }
    if (ordinary.isEmpty()) {
        finishPlacing();
        return;
    }
    // Index j is valid in both lists, since the loop above left no more candies than boosters. The
    // boosters are a reference into the level, so finishPlacing may clear them only after this
    // loop.
    for (int j = 0; j < ordinary.count; ++j) {
        if (CandySprite* born = convertCandy(ordinary[j], static_cast<BoosterType>(boosters[j]))) {
            born->runAction(qz::RotateTo::create(kPlacedTurnTime, kPlacedTurn));
        }
    }
    // The turns all end together; a candy that could not be converted does not hold the board.
    runAction(qz::Sequence::create(qz::DelayTime::create(kPlacedTurnTime),
                                   qz::CallFunc::create([this] { finishPlacing(); })));
}
