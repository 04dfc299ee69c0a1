#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/CandyKinds.h"
#include "core/GameTypes.h"
#include "core/List.h"
#include "effects/EffectTables.h"

namespace qz {
class Label;
class Node;
}  // namespace qz

class Board;
class CandySprite;

// Makes the board's candy sprites, effects and floating scores. Candy sprites (one pool per
// class), numbered effects and score labels are pooled so a cascade neither rebuilds sprites nor
// re-reads animation files; each pooled object holds one reference owned by its pool for its
// whole life. Skeletal effects are built every time.
// Returned nodes are auto-released or pooled; null means there is nothing to show.
class SpawnManager {
  public:
    static constexpr int kPoolCapacity = 64;
    static constexpr int kPoolGrowth = 16;
    static constexpr int kCandyPoolCount = ::kCandyPoolCount;

    // -1 for an identifier the factory builds nothing for.
    static int candyPoolOf(int id);

    static SpawnManager* getInstance();
    // Releases every pooled object.
    ~SpawnManager();
    SpawnManager(const SpawnManager&) = delete;
    SpawnManager& operator=(const SpawnManager&) = delete;

    void preloadResources();

    // A new, empty sprite of the pool's class, auto-released; null outside 0-15.
    CandySprite* createCandySprite(int pool);
    // Ready for the board, from its pool or newly made; null when the identifier has no pool.
    CandySprite* spawnCandySprite(CandyAndTargetID id, Board* board);
    // The caller has taken it off the board; its current type chooses the pool.
    void returnCandySprite(CandySprite* candy);

    // From its pool (last returned first) or newly made; null outside 1-57.
    qz::Node* spawnEffect(int effect);
    // A pooled node carries its number as its user data.
    qz::Node* createEffect(int effect, bool pooled);
    // The caller has removed the node from its parent; nodes without an effect number are ignored.
    void returnEffect(qz::Node* node);
    qz::Node* spawnFiveExplosionEffect(bool burst);
    // colour 0 picks a random colour; null outside 0-6.
    qz::Node* spawnCandyBoostEffect(int colour);

    // Opaque, showing the score.
    qz::Label* spawnScoreLabel(int score);
    void returnScoreLabel(qz::Label* label);
    qz::Label* createScoreLabel(int score);

    // Skeletal effects coloured by the candy identifier's ones digit.
    qz::Node* spawnHorizontalEffect(int id);
    qz::Node* spawnVerticalEffect(int id);
    qz::Node* spawnBombEffect(int id);
    // With a particle burst; an identifier without a colour name (77, 78) gets the burst only.
    qz::Node* spawnGeneralEffect(int id);
    qz::Node* spawnCandyExplosionEffect(ExplosionAnimType animType, int id);
    // Only a conversion into a colour bomb has an effect.
    qz::Node* spawnCandyConversionEffect(ConvertTo convertTo, int colour);
    qz::Node* spawnBoosterUseEffect(BoosterType booster);
    // A layout played once; its children go when its timeline ends.
    qz::Node* spawnCSNode(const std::string& file);

    // Empties every pool, releasing each pooled object once.
    void clear();

    // The idle entries; null outside 0-15.
    const List<CandySprite*>* getCandyPool(int pool) const;
    // The idle entries; null outside 0-57.
    const List<qz::Node*>* getEffectPool(int effect) const;
    const List<qz::Label*>& getScoreLabelPool() const { return _scoreLabelPool; }

  private:
    SpawnManager();

    qz::Node* defaultExplosionEffect(int id);

    static SpawnManager* _instance;

    std::array<std::unique_ptr<List<CandySprite*>>, kCandyPoolCount> _candyPools;
    std::array<std::unique_ptr<List<qz::Node*>>, kEffectPoolCount> _effectPools;
    List<qz::Label*> _scoreLabelPool{kPoolCapacity};
};
