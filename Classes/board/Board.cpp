/*
 * Builds a playable grid from a level, takes it apart again, and converts between grid positions
 * and screen points. createWithLevel leads to initWithLevel, which fixes sizes, makes the layers,
 * links the cells, draws tiles and covers and places the first candies; later steps read what
 * earlier ones stored. The cells and candies arrays are the shared state: a candy points to its
 * cell and the candies entry points back, and addNewCandy sets both sides. Sprites come from
 * SpawnManager and go back to it in the destructor.
 */
#include "board/Board.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>

#include "board/CandyPath.h"
#include "board/CandySource.h"
#include "board/CandySprite.h"
#include "board/CellBorder.h"
#include "board/GameHint.h"
#include "board/TimebombCandySprite.h"
#include "core/CandyList.h"
#include "effects/SpawnManager.h"
#include "engine/base/FinishCreate.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "level/Level.h"

namespace {

constexpr int kSourceCapacity = 8;
constexpr int kExplosionListCapacity = 16;
const qz::Vec2 kCentre(360.f, 600.f);
// Indexed by the count of columns or rows in play, 1-9 and 1-10.
constexpr float kWidthFactor[] = {0.f, 1.5f, 1.5f, 1.5f, 1.4f, 1.4f, 1.25f, 1.1f, 1.05f, 1.f};
constexpr float kHeightFactor[] = {0.f, 1.5f, 1.5f, 1.5f, 1.4f, 1.4f, 1.25f, 1.1f, 1.05f, 1.f, 1.f};
// A candy picture is 83 wide and fills 90 % of a cell.
constexpr float kCandyFill = 0.9f * 75.f / 83.f;
// Border pieces are drawn for a 99 x 99 cell.
constexpr float kBorderCell = 99.f;

constexpr const char* kTileEven = "res/pic/ig_tile/tile_top.png";
constexpr const char* kTileOdd = "res/pic/ig_tile/tile_bottom1.png";
constexpr const char* kDropEnterMark = "res/pic/ig_tile/tile_map_drop_enter.png";
constexpr const char* kDropBoxMark = "res/pic/ig_tile/tile_map_dropbox.png";
constexpr const char* kPortalEnterLight = "res/pic/ig_tile/tile_protal_A_light.png";
constexpr const char* kPortalExitLight = "res/pic/ig_tile/tile_protal_B_light.png";
constexpr uint8_t kTileOpacity = 160;
constexpr float kDropMarkOffset = 0.12f;
constexpr float kPortalLightOffset = 0.4f;
constexpr float kPortalLightScale = 0.65f;
constexpr float kPaperScale = 0.85f;
constexpr float kIceAndLockScale = 0.95f;
// Cover sprites count their layers up from the one-layer identifier.
constexpr int kPaperBase = kCandyPaper1 - 1;
// The base sits one below the first identifier, so ice level 2 gives kCandyIce1 + 1. Level 0 must
// be filtered out beforehand, as addCovers does.
constexpr int kIceBase = kCandyIce1 - 1;
// With every colour of the level to avoid the fill gives up and accepts a line.
constexpr int kMaxRedraws = 16;

// The file's colour of these is ignored: the fill chooses one.
bool isRandomlyColoured(int id) {
    return id == kCandyNone || isTimeBombCandy(id) || isPigCandy(id);
}

// Draws until the colour completes no line. The level's generator already avoids the first two
// colours; only a cell between candies fixed further on needs more draws.
template <class Draw>
int drawAvoiding(const ColourSet& avoid, Draw draw) {
    // The first two colours go straight into the draw, so a redraw is worthwhile only when the set
    // holds a third. That makes at most 17 draws, and the last is returned even if its colour is
    // still in the set.
    int id = draw(avoid.at(0), avoid.at(1));
    for (int redraw = 0; redraw < kMaxRedraws && avoid.count > 2 && avoid.contains(candyColor(id));
         ++redraw) {
        id = draw(avoid.at(0), avoid.at(1));
    }
    return id;
}

void addMark(qz::Layer* layer, const char* frame, const qz::Vec2& position, float scaleX,
             float scaleY) {
    if (qz::Sprite* mark = qz::Sprite::createWithSpriteFrameName(frame)) {
        mark->setPosition(position);
        mark->setScaleX(scaleX);
        mark->setScaleY(scaleY);
        layer->addChild(mark);
    }
}

}  // namespace

Board* Board::createWithLevel(Level* level) {
    Board* board = new (std::nothrow) Board();
    return qz::finishCreate(board, board != nullptr && board->initWithLevel(level));
}

Board::Board()
    : spawnManager(SpawnManager::getInstance()),
      explosionLists(kExplosionListCapacity),
      sources(kSourceCapacity),
      scratchPath(new CandyPath()) {}

Board::~Board() {
    // Must come first: it walks the layers and the cells' covers, which are gone once the members
    // and the base class have been destroyed.
    returnSpritesToPools();
    for (CandySource* source : sources) {
        delete source;
    }
    deleteExplosionLists();
    stepCallback = nullptr;
    delete scratchPath;
}

void Board::deleteExplosionLists() {
    for (CandyList* list : explosionLists) {
        delete list;
    }
    explosionLists.clear();
}

void Board::resetPlayState() {
    quietSteps = 0;
    turnCount = 0;
    firstTurnBegun = false;
    skipNextTurn = false;
    beforeTurnDone = false;
    acceptingInput = false;
    shaking = false;
    shufflesWithoutMove = 0;
    boosterPlacing = false;
    hintTimer = 0.f;
    tickTimer = 0.f;
    comboCount = 0;
    touchCell = IntVec2{-1, -1};
    touchedCandy = nullptr;
    swapPartner = nullptr;
    deleteExplosionLists();
    movingCount = 0;
    dyingCount = 0;
    hintCandy1 = nullptr;
    hintCandy2 = nullptr;
    stepCallback = nullptr;
    // Static, so a value left by an earlier board would otherwise carry over into this one.
    bonusConverted = false;
}

void Board::onEnterTransitionDidFinish() {
    qz::Layer::onEnterTransitionDidFinish();
    auto* listener = qz::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](qz::Touch* touch, qz::Event* event) {
        return onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [this](qz::Touch* touch, qz::Event* event) {
        onTouchMoved(touch, event);
    };
    listener->onTouchEnded = [this](qz::Touch* touch, qz::Event* event) {
        onTouchEnded(touch, event);
    };
    listener->onTouchCancelled = [this](qz::Touch* touch, qz::Event* event) {
        onTouchCancelled(touch, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    scheduleUpdate();
}

bool Board::initWithLevel(Level* playedLevel) {
    if (!init() || playedLevel == nullptr) {
        return false;
    }
    // These bounds protect fixed-size storage: cells and candies hold 10 by 9 entries, and the
    // factor tables are indexed directly by the row and column counts.
    if (playedLevel->height < 1 || playedLevel->height > kMaxRows || playedLevel->width < 1 ||
        playedLevel->width > kMaxCols) {
        std::fprintf(stderr,
                     "Board: level %d is %d x %d; a board holds 1-%d rows and 1-%d columns. "
                     "Fix the level's Height and Width.\n",
                     playedLevel->number, playedLevel->height, playedLevel->width, kMaxRows,
                     kMaxCols);
        return false;
    }
    level = playedLevel;
    rows = level->height;
    cols = level->width;
    // The order matters. The effect clip's area is computed from the origin and cell size, and
    // decorateCell looks at the cells to the right and below, so all cells must be set up before
    // the first is drawn.
    initGeometry();
    initLayers();
    initCells();
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            decorateCell(row, col);
            addCovers(row, col);
        }
    }
    state = State::Building;
    resetPlayState();
    initFill();
    state = State::Drop;
    return true;
}

void Board::initGeometry() {
    centre = kCentre;
    // One factor serves both axes, so cells stay square and the tighter axis wins: 5 columns by 10
    // rows takes min(1.4, 1) = 1 and cells of 75, while 5 by 5 takes 1.4 and cells of 105.
    boardScale = std::min(kWidthFactor[cols], kHeightFactor[rows]);
    candyScale = boardScale * kCandyFill;
    cellSize = qz::Size(kCellPitch * boardScale, kCellPitch * boardScale);
    candySize = qz::Size(kCellPitch * candyScale, kCellPitch * candyScale);
    // Half the span between the outer cell centres is taken off x and added to y, as y grows
    // upwards. For 9 columns by 10 rows: 360 - 300 = 60 and 600 + 337.5 = 937.5.
    origin = qz::Vec2(centre.x - (cols - 1) * cellSize.width * 0.5f,
                      centre.y + (rows - 1) * cellSize.height * 0.5f);
}

void Board::initLayers() {
    // The array order is the drawing order, z 0 to 6: paper lies under the candies, ice and locks
    // over them. Hints, effects and score labels follow at 7, 8 and 9.
    qz::Layer** stack[] = {&tileLayer, &borderLayer, &paperLayer, &candyLayer,
                           &iceLayer,  &lockLayer,   &markLayer};
    int z = 0;
    for (qz::Layer** layer : stack) {
        *layer = qz::Layer::create();
        addChild(*layer, z++);
    }
    hint = GameHint::createWithBoard(this);
    addChild(hint, 7);
    effectLayer = qz::Layer::create();
    addChild(effectLayer, 8);
    // The board's rows across the whole screen: a row's beam still reaches the screen's edges, a
    // column's stops at the first and last rows instead of running over the bars. Under the
    // candies flying to the goals, which stay in effectLayer so that they reach the top bar.
    const float top = origin.y + cellSize.height * 0.5f;
    const float height = cellSize.height * static_cast<float>(rows);
    qz::LayerColor* rowsArea =
        qz::LayerColor::create(qz::Color4B::WHITE, getContentSize().width, height);
    rowsArea->setPosition(0.f, top - height);
    effectClip = qz::ClippingNode::create(rowsArea);
    effectClip->setVisible(false);
    effectLayer->addChild(effectClip, -1);
    scoreLayer = qz::Layer::create();
    addChild(scoreLayer, 9);
    // The tile layer doubles as the stencil. It is still empty here; decorateCell later adds tiles
    // for the cells that are no holes, so a candy over a hole or outside the grid is not drawn.
    candyClip = qz::ClippingNode::create(tileLayer);
    candyLayer->addChild(candyClip);
}

void Board::initCells() {
    for (int row = 0; row < kMaxRows; ++row) {
        for (int col = 0; col < kMaxCols; ++col) {
            CellInfo& info = level->cells[row][col];
            Cell& cell = cells[row][col];
            cell.initWithInfo(info);
            cell.board = this;
            candies[row][col] = nullptr;
            if (!cell.isHole && info.portalPartner != nullptr) {
                // The level links its CellInfo records to each other; the same row and column give
                // this board's Cell. Its address holds even before that cell is initialised.
                cell.portalPartner = &cells[info.portalPartner->row][info.portalPartner->col];
            }
        }
    }
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            Cell& cell = cells[row][col];
            if (row > 0) {
                cell.up = &cells[row - 1][col];
                cell.upLeft = col > 0 ? &cells[row - 1][col - 1] : nullptr;
                cell.upRight = col < cols - 1 ? &cells[row - 1][col + 1] : nullptr;
            }
            cell.left = col > 0 ? &cells[row][col - 1] : nullptr;
            cell.right = col < cols - 1 ? &cells[row][col + 1] : nullptr;
            cell.down = row < rows - 1 ? &cells[row + 1][col] : nullptr;
            if (cell.hasSource) {
                auto* source = new CandySource();
                source->initWithCell(&cell, this, level);
                // The cell borrows the source; the sources list owns it and the destructor deletes
                // it.
                cell.source = source;
                sources.add(source);
            }
        }
    }
    unlinkCircularPortals();
}

void Board::unlinkCircularPortals() {
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const Cell& exit = cells[row][col];
            if (exit.portalExitId > 0 && exit.portalPartner != nullptr && fallLeadsBackTo(exit)) {
                std::fprintf(stderr,
                             "Board: level %d: portal %d sends candies round in a circle (a fall "
                             "from its entrance leads back to its exit); the board plays without "
                             "portals. Fix the level's portal cells.\n",
                             level->number, exit.portalExitId);
                // One circle is enough to drop all the portals, in the whole array. The portal
                // numbers stay, so decorateCell still draws the lights at those cells.
                for (auto& line : cells) {
                    for (Cell& cell : line) {
                        cell.portalPartner = nullptr;
                    }
                }
                return;
            }
        }
    }
}

// Say the exit is in row 3 and its entrance in row 8 of the same column, with plain cells between:
// the walk climbs from 8 and meets the exit at 3, so the answer is true. With the entrance in row
// 2 and the exit in row 6 it runs off the top, and the answer is false.
bool Board::fallLeadsBackTo(const Cell& exit) const {
    // The cells a straight fall into `exit` would draw from, with every cell open, as gravity
    // walks them: up from the entrance, through pass-through holes and further portals.
    int jumps = 0;
    const Cell* at = exit.portalPartner;
    // A climb ends by itself at row 0, but jumps could go round a circle that does not contain
    // this exit. Past 90 jumps the walk gives up with false; that other circle is found when one
    // of its own exits is tested.
    while (at != nullptr && jumps <= kMaxRows * kMaxCols) {
        // A closed hole lets nothing through and a source makes its own candies, so neither draws
        // from above and the chain ends there.
        if (at->isHole ? !at->passThrough : at->hasSource) {
            return false;
        }
        if (!at->isHole && at->portalExitId > 0 && at->portalPartner != nullptr) {
            if (at == &exit) {
                return true;
            }
            ++jumps;
            at = at->portalPartner;
            continue;
        }
        at = at->row > 0 ? &cells[at->row - 1][at->col] : nullptr;
    }
    return false;
}

void Board::decorateCell(int row, int col) {
    const Cell& cell = cells[row][col];
    const qz::Vec2 p = getCellPosition(row, col);
    if (!cell.isHole) {
        if (qz::Sprite* tile = qz::Sprite::createWithSpriteFrameName(
                (row + col) % 2 == 0 ? kTileEven : kTileOdd)) {
            tile->setPosition(p);
            tile->setOpacity(kTileOpacity);
            tile->setScaleX(cellSize.width / tile->getContentSize().width);
            tile->setScaleY(cellSize.height / tile->getContentSize().height);
            tileLayer->addChild(tile);
        }
        const float dropX = boardScale * 0.9f;
        const float dropY = boardScale * 0.8f;
        const float h = cellSize.height;
        if (cell.dropEnter) {
            addMark(markLayer, kDropEnterMark, p + qz::Vec2(0.f, kDropMarkOffset * h), dropX,
                    dropY);
        } else if (cell.dropBox) {
            addMark(markLayer, kDropBoxMark, p - qz::Vec2(0.f, kDropMarkOffset * h), dropX, dropY);
        }
        const float light = boardScale * kPortalLightScale;
        if (cell.portalEnterId > 0) {
            addMark(markLayer, kPortalEnterLight, p - qz::Vec2(0.f, kPortalLightOffset * h), light,
                    light);
        } else if (cell.portalExitId > 0) {
            addMark(markLayer, kPortalExitLight, p + qz::Vec2(0.f, kPortalLightOffset * h), light,
                    light);
        }
    }
    // A pair of neighbours is handed over together in one call, made for the left or upper cell of
    // the two. Beyond the last column or row the neighbour counts as a hole without borders.
    const bool hasRight = col < cols - 1;
    const bool hasBelow = row < rows - 1;
    const Cell* rightCell = hasRight ? &cells[row][col + 1] : nullptr;
    const Cell* belowCell = hasBelow ? &cells[row + 1][col] : nullptr;
    CellBorder* border =
        CellBorder::createWithInfo(static_cast<Direction>(cell.borderMask), cell.isHole, hasRight,
                                   static_cast<Direction>(hasRight ? rightCell->borderMask : 0),
                                   hasRight ? rightCell->isHole : true, hasBelow,
                                   static_cast<Direction>(hasBelow ? belowCell->borderMask : 0),
                                   hasBelow ? belowCell->isHole : true);
    if (border != nullptr) {
        border->setPosition(p);
        border->setScaleX(cellSize.width / kBorderCell);
        border->setScaleY(cellSize.height / kBorderCell);
        borderLayer->addChild(border);
    }
}

void Board::addCovers(int row, int col) {
    const CellInfo& info = level->cells[row][col];
    Cell& cell = cells[row][col];
    // No candy ever stands in a hole to break a cover there.
    if (cell.isHole) {
        return;
    }
    if (info.paperLevel > 0) {
        addCover(cell, static_cast<CandyAndTargetID>(kPaperBase + info.paperLevel), kPaperScale,
                 paperLayer);
    }
    if (info.iceLevel > 0) {
        addCover(cell, static_cast<CandyAndTargetID>(kIceBase + info.iceLevel), kIceAndLockScale,
                 iceLayer);
    }
    if (info.locked) {
        addCover(cell, kCandyLock, kIceAndLockScale, lockLayer);
    }
}

void Board::addCover(Cell& cell, CandyAndTargetID id, float scale, qz::Layer* layer) {
    CandySprite* cover = spawnManager->spawnCandySprite(id, this);
    if (cover == nullptr) {
        std::fprintf(stderr,
                     "Board: level %d cell (%d, %d): cover %d has no sprite; the cell stays "
                     "uncovered. Fix the level's candy code.\n",
                     level->number, cell.row, cell.col, id);
        return;
    }
    cover->setPosition(getCellPosition(cell.row, cell.col));
    cover->setScale(boardScale * scale);
    cover->cell = &cell;
    layer->addChild(cover);
    // The cell's own reference, on top of the layer's. It keeps the cover alive when
    // returnSpritesToPools takes it off the layer before handing it to the pool.
    cover->retain();
    cell.covers.push_back(cover);
}

// Fills row by row from the top and left to right. knownColour relies on this order to tell cells
// that already hold a candy from those still to come.
void Board::initFill() {
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const CellInfo& info = level->cells[row][col];
            if (cells[row][col].isHole || info.candyId == kCandyCodeEmptyCell) {
                continue;
            }
            int id = info.candyId;
            if (id != kCandyNone) {
                // The level hears of the identifier as the file states it, before a time bomb or
                // pig has its colour redrawn below.
                level->onInitCandySpawn(static_cast<CandyAndTargetID>(id));
            }
            const ColourSet avoid = coloursToAvoid(row, col);
            if (isTimeBombCandy(id)) {
                id = drawAvoiding(avoid, [this](int a, int b) {
                    // The last digit of the drawn colour is added to the base of the kind: a draw
                    // ending in 3 gives the bomb base plus 3.
                    return kCandyTimeBombBase + level->generateNewColor(a, b) % 10;
                });
            } else if (isPigCandy(id)) {
                id = drawAvoiding(avoid, [this](int a, int b) {
                    return kCandyPigBase + level->generateNewColor(a, b) % 10;
                });
            } else if (id == kCandyNone) {
                id = drawAvoiding(avoid, [this](int a, int b) {
                    return static_cast<int>(level->generateNewCandy(true, a, b));
                });
            }
            if (addNewCandy(row, col, static_cast<CandyAndTargetID>(id), info.bombTime) ==
                nullptr) {
                std::fprintf(stderr,
                             "Board: level %d cell (%d, %d): candy %d has no sprite; the cell "
                             "stays empty. Fix the level's candy code.\n",
                             level->number, row, col, id);
            }
        }
    }
}

// A cell can complete a line as either end or as its middle, in two directions, which makes six
// pairs. For row 4, column 4 they include rows 2 and 3 of that column. The order counts, as
// drawAvoiding hands the first two colours found to the generator.
ColourSet Board::coloursToAvoid(int row, int col) const {
    // The two candies above and the two to the left first: most cells need no other check.
    static constexpr int kPairs[][2] = {{-2, -1}, {-1, 1}, {1, 2}};
    ColourSet avoid;
    for (const auto& pair : kPairs) {
        for (bool vertical : {true, false}) {
            auto colourAt = [&](int step) {
                return vertical ? knownColour(row + step, col, row, col)
                                : knownColour(row, col + step, row, col);
            };
            const int first = colourAt(pair[0]);
            // Zero means unknown, and two unknown cells must not pass for a matching pair.
            if (first != 0 && first == colourAt(pair[1])) {
                avoid.add(first);
            }
        }
    }
    return avoid;
}

// While row 4, column 4 is being filled, row 3, column 8 is answered from the placed candy and row
// 4, column 5 from the level file. Positions off the grid give 0, so callers need not check edges.
int Board::knownColour(int row, int col, int fillRow, int fillCol) const {
    if (row < 0 || row >= rows || col < 0 || col >= cols) {
        return 0;
    }
    if (row < fillRow || (row == fillRow && col < fillCol)) {
        const CandySprite* candy = candies[row][col];
        return candy != nullptr ? candyColor(candy->type) : 0;
    }
    const int id = level->cells[row][col].candyId;
    return cells[row][col].isHole || isRandomlyColoured(id) ? 0 : candyColor(id);
}

CandySprite* Board::addNewCandy(int row, int col, CandyAndTargetID id, int bombTime) {
    // Spawning comes first so that a failure changes nothing in the grid. An occupied position is
    // overwritten without a look at the old candy, so the caller must pass an empty one.
    CandySprite* candy = spawnManager->spawnCandySprite(id, this);
    if (candy == nullptr) {
        return nullptr;
    }
    candy->setPosition(getCellPosition(row, col));
    candy->setScale(candyScale);
    candy->cell = &cells[row][col];
    addChildCandy(candy);
    candies[row][col] = candy;
    if (isTimeBombCandy(id)) {
        // The cast relies on the pool answering a time bomb identifier with a TimebombCandySprite.
        // For other candies bombTime is ignored.
        static_cast<TimebombCandySprite*>(candy)->setTime(bombTime);
    }
    return candy;
}

void Board::addChildCandy(CandySprite* candy) {
    candyClip->addChild(candy);
}

void Board::notifyCandyDeath(int row, int col) {
    candies[row][col] = nullptr;
}

qz::Vec2 Board::getCellPosition(int row, int col) const {
    // Rows count downwards while y grows upwards, hence the minus. With the origin at (60, 937.5)
    // and cells of 75, row 2, column 3 lies at (285, 787.5).
    return qz::Vec2(origin.x + col * cellSize.width, origin.y - row * cellSize.height);
}

// Inverts getCellPosition; adding 0.5 before the cut picks the nearest centre. With the left
// centre at 60 and cells of 75, x = 100 gives 1.03 and column 1, while x = -40 gives -0.83, cut to
// column 0.
bool Board::getInBoardPos(const qz::Vec2& position, IntVec2* out) const {
    // Truncated toward zero: a touch up to a cell beyond the top or left edge still picks the
    // edge's candy, which forgives a finger that lands just off the board.
    out->row = static_cast<int>((origin.y - position.y) / cellSize.height + 0.5f);
    out->col = static_cast<int>((position.x - origin.x) / cellSize.width + 0.5f);
    return out->row >= 0 && out->row < rows && out->col >= 0 && out->col < cols;
}

bool Board::getNeighborPos(const IntVec2& position, Direction direction, IntVec2* out) const {
    *out = position;
    switch (direction) {
        case Direction::Up:
            --out->row;
            break;
        case Direction::Left:
            --out->col;
            break;
        case Direction::Down:
            ++out->row;
            break;
        case Direction::Right:
            ++out->col;
            break;
        // A direction other than the four single steps leaves the position unchanged, so the
        // result just tells whether the start lies in the grid.
        default:
            break;
    }
    return out->row >= 0 && out->row < rows && out->col >= 0 && out->col < cols;
}

void Board::returnSpritesToPools() {
    // Placed candies, those a source made but did not yet place, and those flying in a
    // shuffle or to the top bar.
    for (qz::Node* holder :
         {static_cast<qz::Node*>(candyClip), static_cast<qz::Node*>(candyLayer),
          static_cast<qz::Node*>(effectClip), static_cast<qz::Node*>(effectLayer)}) {
        // The layers are still null when the level was refused before initLayers ran. effectClip
        // stands ahead of effectLayer in the list because emptying the layer removes the clip too,
        // and the clip's own children must have been returned by then.
        if (holder == nullptr) {
            continue;
        }
        // A copy, because removeFromParent changes the list being walked.
        const std::vector<qz::Node*> children = holder->getChildren();
        for (qz::Node* child : children) {
            if (auto* candy = dynamic_cast<CandySprite*>(child)) {
                candy->removeFromParent();
                spawnManager->returnCandySprite(candy);
            } else if (holder == effectLayer || holder == effectClip) {
                // Effects still showing; nodes without an effect number are not pooled and go.
                child->retain();
                // The extra reference taken above keeps the node alive between leaving its parent
                // and being handed over; the release afterwards drops it again.
                child->removeFromParent();
                spawnManager->returnEffect(child);
                child->release();
            }
        }
    }
    if (scoreLayer != nullptr) {
        const std::vector<qz::Node*> labels = scoreLayer->getChildren();
        for (qz::Node* child : labels) {
            if (auto* label = dynamic_cast<qz::Label*>(child)) {
                label->removeFromParent();
                spawnManager->returnScoreLabel(label);
            }
        }
    }
    for (auto& row : cells) {
        for (Cell& cell : row) {
            // Covers are reached through their cells, as the loops above visit neither the paper,
            // the ice nor the lock layer.
            for (CandySprite* cover : cell.covers) {
                cover->removeFromParent();
                spawnManager->returnCandySprite(cover);
            }
        }
    }
}
