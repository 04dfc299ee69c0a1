/*
 * Puts the state of the level in play into one line and prints it at the end of a frame when it
 * differs from the line printed last. line() reads the scene, its level and its board, walks the
 * scene's nodes for the top dialog and takes the booster counts from boosterStock(). install()
 * keeps the last printed line for the comparison.
 */
#include "PlayReport.h"

#include <cstdio>
#include <memory>
#include <string>

#include "board/Board.h"
#include "board/CandySprite.h"
#include "data/GameData.h"
#include "dialog/BoosterBuyDialog.h"
#include "dialog/GameLoseDialog.h"
#include "dialog/GameWinDialog.h"
#include "dialog/SettingDialog.h"
#include "dialog/ShopDialog.h"
#include "engine/core/Director.h"
#include "level/Level.h"
#include "scene/GamePlayScene.h"
#include "scene/GameState.h"

namespace {

// The name a dialog of the game scene goes by in the play line; null for any other node.
const char* dialogName(const qz::Node& node) {
    if (dynamic_cast<const SettingDialog*>(&node) != nullptr) {
        return "pause";
    }
    if (dynamic_cast<const GameWinDialog*>(&node) != nullptr) {
        return "win";
    }
    if (dynamic_cast<const GameLoseDialog*>(&node) != nullptr) {
        return "lose";
    }
    if (dynamic_cast<const BoosterBuyDialog*>(&node) != nullptr) {
        return "booster purchase";
    }
    if (dynamic_cast<const ShopDialog*>(&node) != nullptr) {
        return "shop";
    }
    return nullptr;
}

// The dialog the player sees on top: the last one drawn, a dialog opened from another one (the
// shop from the booster purchase) being its child.
const char* topDialog(const qz::Node& node, const char* below) {
    const char* top = below;
    // Depth first, each later find replacing the earlier one: a booster purchase with a shop among
    // its children ends as "shop".
    for (const qz::Node* child : node.getChildren()) {
        if (const char* name = dialogName(*child)) {
            top = name;
        }
        // The name found so far goes down with the call, so a branch without dialogs hands it back
        // unchanged.
        top = topDialog(*child, top);
    }
    return top;
}

// The design point of a hinted candy's cell, as a drag would start there.
std::string cellPoint(const Board& board, const CandySprite* candy) {
    if (candy == nullptr || candy->cell == nullptr) {
        return "-";
    }
    const qz::Vec2 at =
        board.convertToWorldSpace(board.getCellPosition(candy->cell->row, candy->cell->col));
    char text[32];
    // Rounded to whole units: 120.4 and 339.6 give "120,340".
    std::snprintf(text, sizeof text, "%.0f,%.0f", at.x, at.y);
    return text;
}

}  // namespace

std::string PlayReport::line() {
    const GamePlayScene* scene = GamePlayScene::_instance;
    if (scene == nullptr || scene->level == nullptr) {
        return "play: no level";
    }
    const Level& level = *scene->level;
    std::string text = "play: level " + std::to_string(level.number) + ", " +
                       (level.isMoveLimited ? "moves " : "seconds ") +
                       std::to_string(level.movesLeft) + ", score " + std::to_string(level.score) +
                       ", targets";
    for (int i = 0; i < level.targetCount; ++i) {
        text += " " + std::to_string(level.targets[i].count);
    }
    text += GameState::_isPaused ? ", paused" : ", playing";
    text += std::string(", dialog ") + topDialog(*scene, "none");
    text += ", stock " + PlayReport::boosterStock();
    // The first candy alone decides whether a hint is reported; without a second one the part
    // reads like "hint 120,340>-".
    if (scene->board != nullptr && scene->board->hintCandy1 != nullptr) {
        text += ", hint " + cellPoint(*scene->board, scene->board->hintCandy1) + ">" +
                cellPoint(*scene->board, scene->board->hintCandy2);
    }
    return text;
}

std::string PlayReport::boosterStock() {
    const GameData* progress = GameData::getInstance();
    std::string text;
    for (int kind = 0; kind < kBoosterKinds; ++kind) {
        // The slash goes before each count but the first: 3, 0 and 12 read "3/0/12".
        text += (kind > 0 ? "/" : "") + std::to_string(progress->boosterCount[kind]);
    }
    return text;
}

void PlayReport::install() {
    // The listener outlives this call, so the last line lives on the heap and the lambda shares
    // its ownership. It starts empty, which line() never is, so the first frame prints.
    auto last = std::make_shared<std::string>();
    qz::Director::getInstance()->addFrameEndListener([last] {
        std::string now = PlayReport::line();
        if (now != *last) {
            std::printf("%s\n", now.c_str());
            // Output to a pipe is buffered in blocks; without the flush a script would see the
            // line late.
            std::fflush(stdout);
            *last = std::move(now);
        }
    });
}
