/*
 * Copies a board into plain arrays and condenses such a copy into one 64-bit number for comparing
 * states. `capture` has to come before `stateHash`, which reads only the copy and so describes the
 * board as it was then. Equal snapshots give equal hashes, while different ones could in rare
 * cases collide.
 */
#include "harness/BoardSnapshot.h"

#include "board/Board.h"
#include "board/CandySprite.h"
#include "core/CandyKinds.h"

namespace {

// FNV-1a over each value's four bytes from the lowest, so that the hash does not hang on the
// machine's byte order.
class StateHasher {
  public:
    void add(int value) {
        // As an unsigned value even a negative number has fixed bytes: -1 goes in as four times
        // 0xff, and 258 as 2, 1, 0, 0.
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            // The exclusive or comes before the multiplication, as the 1a variant demands. The
            // product wraps at 64 bits, which is well defined for unsigned numbers.
            _hash = (_hash ^ ((bits >> shift) & 0xffu)) * kPrime;
        }
    }
    std::uint64_t hash() const { return _hash; }

  private:
    static constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t _hash = 14695981039346656037ull;
};

CoverState coversOf(const Cell& cell) {
    CoverState state;
    for (const CandySprite* cover : cell.covers) {
        // A count of 0 leaves the field alone, so an ice cover after a paper cover does not wipe
        // out the paper layers.
        if (const int paper = coverLayers(cover->type, CoverSlot::Paper)) {
            state.paper = paper;
        }
        if (const int ice = coverLayers(cover->type, CoverSlot::Ice)) {
            state.ice = ice;
        }
        state.lock = state.lock || coverLayers(cover->type, CoverSlot::Lock) > 0;
    }
    return state;
}

}  // namespace

void BoardSnapshot::capture(const Board& board) {
    rows = board.rows;
    cols = board.cols;
    turn = board.turnCount;
    movesLeft = board.level->movesLeft;
    score = board.level->score;
    targetCount = board.level->targetCount;
    for (int i = 0; i < targetCount; ++i) {
        targets[i] = board.level->targets[i];
    }
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const Cell& cell = board.cells[row][col];
            const CandySprite* candy = board.candies[row][col];
            // The hole is tested first, so a hole and a playable cell without a candy, which gets
            // 0, stay distinct.
            candies[row][col] = cell.isHole ? kHole : candy != nullptr ? candy->type : 0;
            covers[row][col] = coversOf(cell);
        }
    }
}

std::uint64_t BoardSnapshot::stateHash() const {
    StateHasher hasher;
    // The sizes are hashed too: without them a 2 x 3 and a 3 x 2 board with the same values in a
    // row would give the same hash.
    for (int value : {rows, cols, turn, movesLeft, score, targetCount}) {
        hasher.add(value);
    }
    // Only entries below the counts go in, here and for the cells, since those beyond may be left
    // over from an earlier, larger capture.
    for (int i = 0; i < targetCount; ++i) {
        hasher.add(targets[i].id);
        hasher.add(targets[i].count);
    }
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const CoverState& cover = covers[row][col];
            for (int value : {candies[row][col], cover.paper, cover.ice, cover.lock ? 1 : 0}) {
                hasher.add(value);
            }
        }
    }
    return hasher.hash();
}
