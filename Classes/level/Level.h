/*
 * Holds the whole state of one level: a fixed 10 by 9 grid with its goals, scores and colours,
 * filled by init from a JSON object, and beside it the counters of the play in progress, which
 * reset puts back. Copying is deleted, so a Level is passed around by pointer or reference.
 */
#pragma once

#include <functional>
#include <string>

#include <rapidjson/document.h>

#include "core/GameTypes.h"
#include "core/List.h"
#include "engine/base/Types.h"
#include "level/CellInfo.h"
#include "level/LevelTarget.h"

// One level as the player meets it: what the file describes, and the state of the current play.
class Level {
  public:
    static constexpr int kMaxRows = 10;
    static constexpr int kMaxCols = 9;
    static constexpr int kMaxTargets = 4;
    static constexpr int kStarCount = 3;
    static constexpr int kMaxColors = kCandyColorCount;

    Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // False, with the offending key in `problem`, when the object is not a valid level.
    bool init(int levelNumber, const rapidjson::Value& object, std::string* problem = nullptr);
    void reset();

    bool isSuccess() const;
    int getStar() const;
    void addScore(int points);
    void onNewTurn();
    void onTick();

    int getAcceptableTarget(CandyAndTargetID id) const;
    void onCandyAcquired(CandyAndTargetID id);
    void addTarget(CandyAndTargetID id, int delta);
    void notifyDrop(int n);

    CellInfo* findHoleEnter(int k);
    CellInfo* findHoleOut(int k);
    void initConstruct();

    int getRandomColor() const;
    int generateNewColor(int avoidA, int avoidB);
    CandyAndTargetID generateNewCandy(bool noDrop, int avoidA, int avoidB);
    void onGenerateNewCandy(CandyAndTargetID id);
    void onInitCandySpawn(CandyAndTargetID id);
    void selectBoosters(int n);

    // Tests against the height and width in use, not the array size: on a 7 by 7 level row 7 is
    // outside, although the array has ten rows.
    bool isInside(int row, int col) const {
        return row >= 0 && row < height && col >= 0 && col < width;
    }

    // From the file; fixed after init.
    int number = 0;
    int height = 0;
    int width = 0;
    // The reader fills all 90 cells whatever the level's size, so loops have to stop at height and
    // width.
    CellInfo cells[kMaxRows][kMaxCols];
    bool isMoveLimited = true;
    // Moves when isMoveLimited is true, seconds otherwise; the reader caps it at 999 or 3600.
    int moveCount = 0;
    int targetCount = 0;
    // Only the first targetCount entries are goals; the reader packs the valid ones to the front.
    LevelTarget initialTargets[kMaxTargets];
    int starScores[kStarCount] = {};
    int colorCount = 0;
    // Colour numbers from 1 upwards in rising order, valid up to colorCount.
    int colors[kMaxColors] = {};
    bool generateMoving = false;

    // The current play, set by reset().
    int movesLeft = 0;
    bool isLimitReached = false;
    int score = 0;
    LevelTarget targets[kMaxTargets];
    List<CandyAndTargetID> pendingDrops;
    int dropAllowance = 1;
    int generatedCount = 0;
    int generatedById[kCandyIdLimit] = {};

    // Set from outside.
    qz::Vec2 targetPositions[kMaxTargets];
    std::function<void(int index, int count)> onTargetChanged;
    std::function<void(int score)> onScoreChanged;
    List<int> selectedBoosters;

  private:
    bool isBlockingFromAbove(int row, int col) const;
    bool isOpenToTheTop(int row, int col) const;
    void blockHolesFrom(int row, int col, int step);
    bool cellNeedsSource(int row, int col) const;
    int borderMaskOf(int row, int col) const;
    int drawColorAvoiding(int first, int avoidA, int avoidB) const;
};
