#pragma once

#include <cstdint>
#include <vector>

#include "core/List.h"

namespace qz {
class FiniteTimeAction;
}  // namespace qz

class Board;

// The planned movement of one falling candy, destination first. A step packs its type in the
// upper 16 bits and its count in the lower 16.
class CandyPath {
  public:
    static constexpr int kInitialSteps = 8;
    enum StepType : uint32_t {
        SourceQueue = 0,
        Fall = 1,
        DownLeft = 2,
        DownRight = 3,
        PortalJump = 4,
    };

    CandyPath() = default;
    CandyPath(const CandyPath&) = delete;
    CandyPath& operator=(const CandyPath&) = delete;

    static uint32_t makeStep(uint32_t type, uint32_t count) {
        return (type << 16) | (count & 0xffffu);
    }
    static uint32_t stepType(uint32_t step) { return step >> 16; }
    static uint32_t stepCount(uint32_t step) { return step & 0xffffu; }

    // Merges into the last step when it has the same type.
    void addStep(uint32_t type, uint32_t count);
    void addStep(uint32_t step);
    void addPath(const CandyPath& other);
    void copyTo(CandyPath& other) const;
    void clear() { steps.clear(); }
    // The movement, origin first, then the landing bounce.
    void makeAction(std::vector<qz::FiniteTimeAction*>& actions, Board* board) const;

    List<uint32_t> steps{kInitialSteps};
};
