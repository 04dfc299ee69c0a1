#pragma once

#include <functional>

#include "board/BoardSearchMemo.h"
#include "board/Cell.h"
#include "board/ColourSet.h"
#include "core/GameTypes.h"
#include "core/IntVec2.h"
#include "core/List.h"
#include "engine/base/Types.h"
#include "engine/scene/Layer.h"

namespace qz {
class ClippingNode;
class Event;
class Touch;
}  // namespace qz

class CandyList;
class CandyPath;
class CandySource;
class CandySprite;
class GameHint;
class Level;
class SpawnManager;

// Group sizes and their ranking while the board searches for cascades, two entries per cell
// while it searches for moves.
extern int g_scoreList[180];
extern int g_rankList[180];
// The gravity planner's view of the grid, index row * 9 + col.
extern int g_boardMap[90];

// The layer on which a level is played: the grid of cells, its decoration and covers, the
// candies in their cells and the sources that feed new ones. Row 0 is the top row; the grid in
// play is centred on `centre`.
class Board : public qz::Layer {
  public:
    static constexpr int kMaxRows = 10;
    static constexpr int kMaxCols = 9;
    // Distance between cell centres at scale 1.
    static constexpr float kCellPitch = 75.f;

    // Null when the level's grid is not 1-10 rows by 1-9 columns.
    static Board* createWithLevel(Level* level);
    // Gives the candies and covers still on the board back to their pools.
    ~Board() override;

    bool initWithLevel(Level* playedLevel);
    // The first candy of every playable cell; no random candy completes a line of three.
    void initFill();
    // Null, leaving the cell empty, when the identifier has no sprite.
    CandySprite* addNewCandy(int row, int col, CandyAndTargetID id, int bombTime);
    void addChildCandy(CandySprite* candy);
    void notifyCandyDeath(int row, int col);
    // Starts touch input and the frame step once the scene has entered.
    void onEnterTransitionDidFinish() override;

    // Swaps and lines (BoardMatching.cpp).
    bool onTouchBegan(qz::Touch* touch, qz::Event* event);
    void onTouchMoved(qz::Touch* touch, qz::Event* event);
    void onTouchEnded(qz::Touch* touch, qz::Event* event);
    void onTouchCancelled(qz::Touch* touch, qz::Event* event);
    static Direction getDirection(const qz::Vec2& delta);
    // -1 when the pair cannot be exchanged, 0 when it forms nothing, 10 for a special pair,
    // else the size of the better group.
    int canSwapCandies(const IntVec2& from, Direction direction, CandySprite** partner, bool queue,
                       bool specialAtFirst, int* info);
    // The size of the group through the candy at `position`; 0 when none.
    int canBeBroken(IntVec2 position, CandyList* list, bool reserve, int* info);
    int canBeBroken(int row, int col);
    void swapCandiesInternal(CandySprite* a, CandySprite* b);
    void playSwapAnimation(CandySprite* a, CandySprite* b, std::function<void()> onDone);
    void playNoSwapAnimation(CandySprite* a, CandySprite* b, std::function<void()> onDone);

    // Explosions (BoardExplosion.cpp).
    bool explodeCandies();
    void explodeCandyList(CandyList& list);
    bool explodeCandyByFunction(CandySprite* candy, ExplosionReason reason, ConvertTo convertTo,
                                int score);
    void explodeCandy(CandySprite* candy, ExplosionReason reason, ConvertTo convertTo);
    CandySprite* convertCandy(CandySprite* candy, ConvertTo convertTo);
    CandySprite* convertCandy(CandySprite* candy, BoosterType booster);
    int existOnLine(CandySprite* a, CandySprite* b, CandySprite* c) const;
    int getExplosionPossibilities(int* scores, int* ranks);
    void clearCandiesReserved();
    void showScoreLabel(int score, const qz::Vec2& position, int colourIndex);
    // Special pairs and the colour bomb's lightning (BoardCombinations.cpp).
    bool explodeSpecialCandies(CandyList& list, int score);
    // Takes over `targets` and queues it; always true.
    bool explodeFiveCandy(CandySprite* five, CandySprite* partner, ExplosionReason reason,
                          CandyList* targets, int score, ConvertTo convertTo);
    // A spinning colour bomb at `from` sends one lightning to each target of the queued list,
    // 0.1 s apart, setting it off or turning it into `convertTo`.
    void castColourLightning(const qz::Vec2& from, CandyList* targets, ConvertTo convertTo);
    // Shows an effect node on the effect layer for `duration` seconds.
    void showEffect(qz::Node* node, const qz::Vec2& position, float duration, float scale,
                    bool pooled, std::function<void()> callback);

    // Candy queries (BoardQueries.cpp): they append to the caller's list and never clear it.
    bool addAliveCandyAt(int row, int col, List<CandySprite*>& list, bool unique);
    int getAliveCandies(const std::function<bool(CandyAndTargetID)>& predicate,
                        List<CandySprite*>& list);
    int getAliveCandies(CandyAndTargetID id, List<CandySprite*>& list);
    int getAliveCandies2(const std::function<bool(CandySprite*)>& predicate,
                         List<CandySprite*>& list);
    int getAliveCandiesAtRow(int row, int col, List<CandySprite*>& list, bool includeCentre);
    void getAliveCandiesAtRow(int row, const std::function<bool(CandySprite*)>& predicate,
                              List<CandySprite*>& list);
    int getAliveCandiesAtCol(int row, int col, List<CandySprite*>& list, bool includeCentre);
    int getAliveCandiesAtCross(int row, int col, List<CandySprite*>& list, bool includeCentre);
    int getAliveCandiesAtBigCross(int row1, int col1, int row2, int col2, List<CandySprite*>& list);
    CandySprite* getJustTopCandy(CandySprite* candy, bool& atTop);
    // What a colour bomb's lightning may take: an explodable, still candy of that colour that is
    // neither under ice nor a pig.
    static bool isLightningTarget(CandySprite* candy, int colour);
    void getNeighborCandies(List<CandySprite*>& sources, List<CandySprite*>& out);

    // Gravity (BoardGravity.cpp).
    CandySprite* queryVerticalDrop(int row, int col, CandyPath* path);
    CandySprite* queryDiagonalDrop(int row, int col, CandyPath* path);
    int simulateVerticalDrop();
    int simulateDiagonalDrop();
    bool dropCandies();
    void notifyCandyMoveStart(CandySprite* candy, Cell* fromCell);
    void notifyCandyMoveEnd(CandySprite* candy, Cell* toCell);

    // The turn cycle (BoardTurn.cpp) and hints and shuffle (BoardHints.cpp).
    void update(float dt) override;
    // What one step of the explode/drop alternation did: an explode or drop step, nothing in a
    // state that neither explodes nor drops, or nothing as the board has settled.
    enum class Step { Stepped, Idle, Settled };
    Step stepExplodeOrDrop(float dt);
    bool onAfterExplodeAndDrop();
    bool onBeforeTurnStart();
    void onNewTurn();
    void shakeCandies();
    bool checkAndGetHints();
    int getSwapPossibilities(int* scores, int* ranks);
    void showHints();
    void clearHints(bool forget);
    // True when the level has ended; the end is then started.
    bool checkGameEnd();

    // The win animation and the bonus time (BoardBonus.cpp).
    void startEndedAnimation();
    void endEndedAnimation();
    void startBonusTime();
    void updateBonusTime(float dt);
    void stepBonusTime(float dt);
    void endBonusTime();

    // Boosters (BoardBoosters.cpp).
    bool canUseBooster(BoosterType type);
    // False, costing nothing, when the booster cannot act there.
    bool useBooster(BoosterType type, CandySprite* candy);
    void showSelectedBoosters();
    void makeSelectedBoosters();
    // Set by the game scene: a booster button to show unarmed, and the stock shown to refresh.
    std::function<void(BoosterType)> boosterDisarmed;
    std::function<void()> boosterStockChanged;

    // The centre of a grid position; positions outside the grid continue its spacing.
    qz::Vec2 getCellPosition(int row, int col) const;
    // The cell under a point; false, still writing it, when the point lies outside the grid.
    bool getInBoardPos(const qz::Vec2& position, IntVec2* out) const;
    // One step in a direction; false when that leaves the grid.
    bool getNeighborPos(const IntVec2& position, Direction direction, IntVec2* out) const;

    SpawnManager* spawnManager;
    Level* level = nullptr;
    int rows = 0;
    int cols = 0;
    Cell cells[kMaxRows][kMaxCols];
    CandySprite* candies[kMaxRows][kMaxCols] = {};
    qz::Size cellSize;
    qz::Size candySize;
    float boardScale = 0.f;
    float candyScale = 0.f;
    enum class State { Constructed, Building, Explode, Drop, Waiting, Ended };
    State state = State::Constructed;

    // Touch state.
    BoosterType selectedBooster = BoosterType::NoBooster;

    int dyingCount = 0;

    // Turn cycle.
    int turnCount = 0;
    bool acceptingInput = false;
    CandySprite* hintCandy1 = nullptr;
    CandySprite* hintCandy2 = nullptr;
    GameHint* hint = nullptr;
    // Called when a move is taken or a second passes.
    std::function<void()> stepCallback;
    // Called as the end of the level is found with every goal met.
    std::function<void()> goalsMet;

    qz::Layer* effectLayer = nullptr;

  protected:
    Board();

  private:
    // The tests' view of the board's insides (tests/board/BoardInternals.h).
    friend class BoardInternals;

    void initGeometry();
    void initLayers();
    void initCells();
    // A level whose portals would keep candies falling round for ever plays without them.
    void unlinkCircularPortals();
    bool fallLeadsBackTo(const Cell& exit) const;
    void decorateCell(int row, int col);
    void addCovers(int row, int col);
    void addCover(Cell& cell, CandyAndTargetID id, float scale, qz::Layer* layer);
    // The colours that would complete a line of three through the cell, with the candies placed
    // before it and those the level file fixes after it.
    ColourSet coloursToAvoid(int row, int col) const;
    // The colour of a cell: its candy when the fill has passed (fillRow, fillCol), else the
    // colour fixed by the file; 0 when none is known.
    int knownColour(int row, int col, int fillRow, int fillCol) const;
    void returnSpritesToPools();
    void resetPlayState();
    void deleteExplosionLists();
    // The turn cycle's frame step (BoardTurn.cpp).
    bool stepTurn(float dt);
    bool findMoveOrShuffle();
    void beginTurn();
    void settle();
    // The pigs' climb before a turn (BoardTurn.cpp).
    bool climbPigs();
    void runCountedMove(CandySprite* candy, const qz::Vec2& delta,
                        const std::function<void()>& onEnd);
    // The shuffle's flight (BoardHints.cpp).
    void flyToNewCell(CandySprite* candy);
    qz::Vec2 controlPoint(const qz::Vec2& far) const;
    // The bonus time's conversions (BoardBonus.cpp).
    void convertRemainingMoves(List<CandySprite*>& ordinary);
    void convertLater(CandySprite* candy, int index);
    // Boosters (BoardBoosters.cpp).
    void consumeBooster(BoosterType type);
    void finishPlacing();

    // Remaining moves were just turned into striped candies: the next bonus step waits longer.
    static bool bonusConverted;

    // Owned, in arrival order; the helpers in the board's .cpp files that queue are handed it.
    List<CandyList*> explosionLists;
    // Candy moves under way; the board steps no further until they have ended.
    int movingCount = 0;

    // Owned.
    List<CandySource*> sources;

    // The centre of the grid in play and that of its top-left cell.
    qz::Vec2 centre = qz::Vec2::ZERO;
    qz::Vec2 origin = qz::Vec2::ZERO;

    // Touch state.
    CandySprite* touchedCandy = nullptr;
    CandySprite* swapPartner = nullptr;
    qz::Vec2 touchStart = qz::Vec2::ZERO;
    IntVec2 touchCell{-1, -1};

    // Cascade steps so far this turn; the combo sound and the score grow with it.
    int comboCount = 0;

    // Turn cycle.
    int quietSteps = 0;
    bool skipNextTurn = false;
    bool boosterPlacing = false;
    bool shaking = false;
    // Shuffles in a row that produced no move; the level is lost at 8.
    int shufflesWithoutMove = 0;
    bool firstTurnBegun = false;
    bool beforeTurnDone = false;
    // Idle time while waiting for the player; once the level has ended, the bonus steps' timer.
    float hintTimer = 0.f;
    float tickTimer = 0.f;

    qz::Layer* tileLayer = nullptr;
    qz::Layer* candyLayer = nullptr;
    // Shows candies only over the tiles of playable cells.
    qz::ClippingNode* candyClip = nullptr;
    qz::Layer* borderLayer = nullptr;
    qz::Layer* paperLayer = nullptr;
    qz::Layer* iceLayer = nullptr;
    qz::Layer* lockLayer = nullptr;
    qz::Layer* markLayer = nullptr;
    qz::Layer* scoreLayer = nullptr;
    // In effectLayer, under the candies flying to the goals: holds the bursts and beams that
    // showEffect shows, within the board's rows, off the bars above and below it.
    qz::ClippingNode* effectClip = nullptr;

    // Reused by the gravity planner across queries.
    CandyPath* scratchPath = nullptr;
    BoardSearchMemo swapSearchMemo;
    BoardSearchMemo lineSearchMemo;
};
