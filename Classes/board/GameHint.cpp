/*
 * Outlines a cross-shaped group of cells with copies of one line sprite, each placed at its cell's
 * position and turned to the wanted edge. initWithBoard makes the first stock of segments, and
 * every prepare hands them out again from the start, with addEdge making another when the stock
 * runs out. Segments are kept for reuse, so segmentCount, not the size of the vector, tells how
 * many belong to the current outline.
 */
#include "board/GameHint.h"

#include <cstdio>
#include <new>

#include "board/Board.h"
#include "engine/base/FinishCreate.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kSegmentFrame = "res/pic/ig_efx/efx_tip_line.png";
// The line picture draws a cell's top edge; these turn it onto the other edges.
constexpr float kTopEdge = 0.f;
constexpr float kBottomEdge = 180.f;
constexpr float kLeftEdge = -90.f;
constexpr float kRightEdge = 90.f;

qz::Sprite* addSegment(GameHint& hint) {
    qz::Sprite* segment = qz::Sprite::createWithSpriteFrameName(kSegmentFrame);
    if (segment == nullptr) {
        std::fprintf(stderr,
                     "GameHint: sprite frame \"%s\" is missing; load the effect sheets before "
                     "building a board.\n",
                     kSegmentFrame);
        return nullptr;
    }
    segment->setAnchorPoint(qz::Vec2(0.5f, 0.5f));
    segment->setScale(hint.board->boardScale);
    hint.addChild(segment);
    hint.segments.push_back(segment);
    return segment;
}

// The next segment on one edge of a cell; a long outline gets more segments.
void addEdge(GameHint& hint, int row, int col, float rotation) {
    // Equal numbers mean that every segment is in use. Four arms of two cells need 20 edges, so
    // the first such outline adds four to the initial 16. If a sprite cannot be made, just this
    // edge is left out.
    if (hint.segmentCount == static_cast<int>(hint.segments.size()) &&
        addSegment(hint) == nullptr) {
        return;
    }
    qz::Sprite* segment = hint.segments[hint.segmentCount++];
    segment->setPosition(hint.board->getCellPosition(row, col));
    segment->setRotation(rotation);
}

}  // namespace

GameHint* GameHint::createWithBoard(Board* board) {
    auto* hint = new (std::nothrow) GameHint();
    return qz::finishCreate(hint, hint != nullptr && hint->initWithBoard(board));
}

bool GameHint::initWithBoard(Board* owner) {
    // The board must be known before the first addSegment, which reads its scale.
    if (!init() || owner == nullptr) {
        return false;
    }
    board = owner;
    for (int i = 0; i < kInitialSegments; ++i) {
        if (addSegment(*this) == nullptr) {
            return false;
        }
    }
    setVisible(false);
    return true;
}

void GameHint::prepare(int row, int col, int left, int right, int up, int down) {
    segmentCount = 0;
    // The centre cell gets a line only on sides where no arm leaves it. With left and right 1 and
    // up and down 0, it takes two edges and each arm cell three, eight in all.
    if (up == 0) {
        addEdge(*this, row, col, kTopEdge);
    }
    if (down == 0) {
        addEdge(*this, row, col, kBottomEdge);
    }
    if (left == 0) {
        addEdge(*this, row, col, kLeftEdge);
    }
    if (right == 0) {
        addEdge(*this, row, col, kRightEdge);
    }
    for (int c = col - left; c <= col + right; ++c) {
        if (c == col) {
            continue;
        }
        addEdge(*this, row, c, kTopEdge);
        addEdge(*this, row, c, kBottomEdge);
        if (c == col - left) {
            addEdge(*this, row, c, kLeftEdge);
        }
        if (c == col + right) {
            addEdge(*this, row, c, kRightEdge);
        }
    }
    for (int r = row - up; r <= row + down; ++r) {
        if (r == row) {
            continue;
        }
        addEdge(*this, r, col, kLeftEdge);
        addEdge(*this, r, col, kRightEdge);
        if (r == row - up) {
            addEdge(*this, r, col, kTopEdge);
        }
        if (r == row + down) {
            addEdge(*this, r, col, kBottomEdge);
        }
    }
    // Segments left over from a longer earlier outline are hidden, and reused ones are shown
    // again.
    for (int i = 0; i < static_cast<int>(segments.size()); ++i) {
        segments[i]->setVisible(i < segmentCount);
    }
}
