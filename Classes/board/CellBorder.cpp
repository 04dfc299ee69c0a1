/*
 * Builds the border of one grid position from sprite pieces, picked by the sides set in its mask
 * and by what the right and lower neighbours look like. createWithInfo makes the node and runs
 * initWithInfo, which lays the straight edges with their joins and then the corners, each piece
 * becoming a child through addEdge. No state is kept besides those children, so running
 * initWithInfo again on the same node would add a second set on top.
 */
#include "board/CellBorder.h"

#include <new>

#include "engine/base/FinishCreate.h"
#include "engine/scene/Sprite.h"

namespace {

// A neighbour's centre in the border's local space.
constexpr float kCell = 99.0f;

bool has(Direction mask, Direction side) {
    return hasDirection(static_cast<int>(mask), side);
}

// Where two adjacent sides of the mask meet, a playable cell rounds its own corner; a hole's
// rounding is drawn from the diagonal neighbour's centre.
struct Corner {
    Direction first;
    Direction second;
    const char* outer;
    const char* inner;
    float innerX;
    float innerY;
};

// The entries go round the cell counter-clockwise, so each pair of adjacent sides appears once.
// Opposite sides never meet and have no entry.
constexpr Corner kCorners[] = {
    {Direction::Up, Direction::Left, "res/pic/ig_tile/tile_256.png",
     "res/pic/ig_tile/tile_2048.png", -kCell, kCell},
    {Direction::Left, Direction::Down, "res/pic/ig_tile/tile_4096.png",
     "res/pic/ig_tile/tile_32768.png", -kCell, -kCell},
    {Direction::Down, Direction::Right, "res/pic/ig_tile/tile_16384.png",
     "res/pic/ig_tile/tile_8192.png", kCell, -kCell},
    {Direction::Right, Direction::Up, "res/pic/ig_tile/tile_1024.png",
     "res/pic/ig_tile/tile_512.png", kCell, kCell},
};

}  // namespace

CellBorder* CellBorder::createWithInfo(Direction mask, bool isHole, bool hasRight,
                                       Direction rightMask, bool rightIsHole, bool hasBelow,
                                       Direction belowMask, bool belowIsHole) {
    auto* border = new (std::nothrow) CellBorder();
    // The null test must come first, since the non-throwing new can yield null and initWithInfo
    // would then be called on it.
    return qz::finishCreate(
        border,
        border != nullptr && border->initWithInfo(mask, isHole, hasRight, rightMask, rightIsHole,
                                                  hasBelow, belowMask, belowIsHole));
}

bool CellBorder::initWithInfo(Direction mask, bool isHole, bool hasRight, Direction rightMask,
                              bool rightIsHole, bool hasBelow, Direction belowMask,
                              bool belowIsHole) {
    if (!Node::init()) {
        return false;
    }
    // A line only runs on straight into a neighbour of the same kind; otherwise it turns there.
    const bool sameRight = hasRight && rightIsHole == isHole;
    const bool sameBelow = hasBelow && belowIsHole == isHole;
    if (has(mask, Direction::Up)) {
        addEdge("res/pic/ig_tile/tile_1.png", 0, 0);
        // Two playable cells side by side that both have Up set get one join, added by the left
        // cell at x = 99, the centre of the right one.
        if (sameRight && has(rightMask, Direction::Up)) {
            addEdge("res/pic/ig_tile/tile_768.png", kCell, 0);
        }
    }
    if (has(mask, Direction::Left)) {
        addEdge("res/pic/ig_tile/tile_16.png", 0, 0);
        if (sameBelow && has(belowMask, Direction::Left)) {
            addEdge("res/pic/ig_tile/tile_12288.png", 0, 0);
        }
    }
    // Inside the board the lower and right neighbours draw these lines as their Up and Left.
    if (!hasBelow && has(mask, Direction::Down)) {
        addEdge("res/pic/ig_tile/tile_4.png", 0, 0);
        if (sameRight && has(rightMask, Direction::Down)) {
            addEdge("res/pic/ig_tile/tile_49152.png", 0, 0);
        }
    }
    if (!hasRight && has(mask, Direction::Right)) {
        addEdge("res/pic/ig_tile/tile_64.png", 0, 0);
        if (sameBelow && has(belowMask, Direction::Right)) {
            addEdge("res/pic/ig_tile/tile_3072.png", 0, -kCell);
        }
    }
    // With Up and Left set, a playable cell adds tile_256 at its own centre, while a hole adds
    // tile_2048 at (-99, 99), the centre of its upper left neighbour. A mask with all four sides
    // gets four corners.
    for (const Corner& corner : kCorners) {
        if (has(mask, corner.first) && has(mask, corner.second)) {
            if (isHole) {
                addEdge(corner.inner, corner.innerX, corner.innerY);
            } else {
                addEdge(corner.outer, 0, 0);
            }
        }
    }
    return true;
}

void CellBorder::addEdge(const char* frameName, float x, float y) {
    if (frameName == nullptr) {
        return;
    }
    qz::Sprite* piece = qz::Sprite::createWithSpriteFrameName(frameName);
    if (piece == nullptr) {
        return;
    }
    piece->setPosition(x, y);
    addChild(piece);
}
