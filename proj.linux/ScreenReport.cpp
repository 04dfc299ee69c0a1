/*
 * Turns the scene tree into three lines, for the screen, the open dialogs and the play of a level,
 * and prints those that changed at the end of a frame. screenLine() and dialogLine() both start
 * from settledScene(), so during a transition they are empty, and install() skips empty lines
 * while keeping what it printed last. The map's line is the longest: mapLine() gathers it from the
 * buttons of the map's segments and the saved progress.
 */
#include "ScreenReport.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "HostExitPrompt.h"
#include "PlayReport.h"
#include "data/GameData.h"
#include "dialog/BoosterBuyDialog.h"
#include "dialog/GameLoseDialog.h"
#include "dialog/GameWinDialog.h"
#include "dialog/LevelBoosterDialog.h"
#include "dialog/MessageDialog.h"
#include "dialog/OpenLevelDialog.h"
#include "dialog/RateDialog.h"
#include "dialog/SettingDialog.h"
#include "dialog/ShopDialog.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "level/Level.h"
#include "scene/BgSegment.h"
#include "scene/GamePlayScene.h"
#include "scene/LevelButton.h"
#include "scene/LevelSelectScene.h"
#include "scene/StartScene.h"

namespace {

// The scene on screen; null while a transition plays.
const qz::Scene* settledScene() {
    const qz::Scene* scene = qz::Director::getInstance()->getRunningScene();
    return dynamic_cast<const qz::TransitionScene*>(scene) != nullptr ? nullptr : scene;
}

template <class Layer>
const Layer* findChild(const qz::Node& parent) {
    // Looks at direct children only and gives the first of the wanted type.
    for (const qz::Node* child : parent.getChildren()) {
        if (const auto* found = dynamic_cast<const Layer*>(child)) {
            return found;
        }
    }
    return nullptr;
}

// The level whose button the header stands over: straight above it, the nearest one below.
int headerLevel(LevelSelectScene& map) {
    // 0 stands for no match yet; it also lets the first match in whatever its rise.
    int best = 0;
    float bestRise = 0.f;
    for (BgSegment* segment : map.segments) {
        for (int i = 0; i < segment->buttons.count; ++i) {
            const int level = segment->firstLevel + i;
            int segmentIndex = 0;
            const qz::Vec2 at =
                map.getPositionForLevel(level, segmentIndex) + qz::Vec2(0.f, map.startPieceHeight);
            // With a button position at y 500 and a start piece 40 high, a header at 560 has a
            // rise of 20, while one at 530 has -10 and does not stand over that level.
            const float rise = map.header->getPositionY() - at.y;
            // Positions are floats, so less than one unit of sideways difference counts as the
            // same column. Of rises 20 and 300 in one column, 20 wins.
            if (std::fabs(map.header->getPositionX() - at.x) < 1.f && rise >= 0.f &&
                (best == 0 || rise < bestRise)) {
                best = level;
                bestRise = rise;
            }
        }
    }
    return best;
}

std::string range(int low, int high) {
    // Bounds that no level has touched are still crossed, low above high, and read "none".
    return low > high ? "none" : std::to_string(low) + "-" + std::to_string(high);
}

std::string mapLine(LevelSelectScene& map) {
    GameData* progress = GameData::getInstance();
    std::string line = "screen: map, top level " + std::to_string(progress->topLevel);
    if (map.header != nullptr) {
        const int level = headerLevel(map);
        line += level > 0 ? ", header at level " + std::to_string(level) : ", header moving";
    }
    if (map.goldLabel != nullptr) {
        line += ", gold " + map.goldLabel->getString();
    }
    // Each pair starts crossed so that the first level sets both ends: level 7 alone gives "7-7".
    int shownLow = INT_MAX;
    int shownHigh = 0;
    int openLow = INT_MAX;
    int openHigh = 0;
    std::vector<int> starred;
    for (BgSegment* segment : map.segments) {
        for (int i = 0; i < segment->buttons.count; ++i) {
            const LevelButton* button = segment->buttons[i];
            // Buttons without a node, outside the tree or under a hidden parent are left out of
            // both ranges. Only the direct parent's visibility is read.
            if (button->btn == nullptr || button->btn->getParent() == nullptr ||
                !button->btn->getParent()->isVisible()) {
                continue;
            }
            // A locked button carries no level in its tag.
            const int level = segment->firstLevel + i;
            shownLow = std::min(shownLow, level);
            shownHigh = std::max(shownHigh, level);
            // Open means that the button can be pressed, not that the level is within topLevel, so
            // the line shows what the map really offers.
            if (button->btn->isEnabled()) {
                openLow = std::min(openLow, level);
                openHigh = std::max(openHigh, level);
                if (progress->getLevelStar(level) > 0) {
                    starred.push_back(level);
                }
            }
        }
    }
    // Only the ends are told: open levels 1, 2 and 5 read "1-5".
    line += ", open levels " + range(openLow, openHigh) + " of " + range(shownLow, shownHigh);
    // Sorted so that the line does not depend on the order in which the segments are held; a mere
    // reordering would otherwise print it again.
    std::sort(starred.begin(), starred.end());
    for (int level : starred) {
        line += ", level " + std::to_string(level) + " stars " +
                std::to_string(progress->getLevelStar(level));
    }
    return line;
}

std::string describeDialog(const qz::Node& node) {
    // The first matching type wins, so a class derived from another one tested here has to come
    // before it.
    if (const auto* entry = dynamic_cast<const OpenLevelDialog*>(&node)) {
        return "level entry " + std::to_string(entry->level != nullptr ? entry->level->number : 0);
    }
    if (dynamic_cast<const ShopDialog*>(&node) != nullptr) {
        GameData* progress = GameData::getInstance();
        return "shop, offer uses " + std::to_string(progress->getTodayAvailableAds(0)) + "/" +
               std::to_string(progress->getTodayAvailableAds(1));
    }
    if (const auto* purchase = dynamic_cast<const BoosterBuyDialog*>(&node)) {
        return "booster purchase " + std::to_string(purchase->boosterType) + ", price " +
               std::to_string(purchase->price);
    }
    if (dynamic_cast<const HostExitPrompt*>(&node) != nullptr) {
        return "exit prompt";
    }
    if (const auto* message = dynamic_cast<const MessageDialog*>(&node)) {
        return "message \"" +
               (message->titleLabel != nullptr ? message->titleLabel->getString() : "") + "\"";
    }
    if (dynamic_cast<const SettingDialog*>(&node) != nullptr) {
        return "settings";
    }
    if (dynamic_cast<const GameWinDialog*>(&node) != nullptr) {
        return "win";
    }
    if (dynamic_cast<const GameLoseDialog*>(&node) != nullptr) {
        return "lose";
    }
    if (dynamic_cast<const LevelBoosterDialog*>(&node) != nullptr) {
        return "pre-level boosters";
    }
    if (dynamic_cast<const RateDialog*>(&node) != nullptr) {
        return "rate";
    }
    // A popup of any other type still shows as open, under a general name.
    return "popup";
}

void collectDialogs(const qz::Node& node, std::string& list) {
    for (const qz::Node* child : node.getChildren()) {
        if (dynamic_cast<const Popup*>(child) != nullptr) {
            // A dialog is listed before the search goes into its children, which puts the one
            // opened from it after it, parted by "; ".
            list += (list.empty() ? "" : "; ") + describeDialog(*child);
        }
        // Nodes that are no popups are searched too, as a dialog may hang deeper in the tree.
        collectDialogs(*child, list);
    }
}

}  // namespace

std::string ScreenReport::screenLine() {
    const qz::Scene* scene = settledScene();
    if (scene == nullptr) {
        return "";
    }
    // An instance counts only when the running scene is its parent, so one that exists elsewhere
    // is not taken for the screen.
    if (GamePlayScene::_instance != nullptr && GamePlayScene::_instance->getParent() == scene) {
        const Level* level = GamePlayScene::_instance->level;
        return "screen: level " + std::to_string(level != nullptr ? level->number : 0);
    }
    if (LevelSelectScene::_instance != nullptr &&
        LevelSelectScene::_instance->getParent() == scene) {
        return mapLine(*LevelSelectScene::_instance);
    }
    if (findChild<StartScene>(*scene) != nullptr) {
        return "screen: title";
    }
    return "screen: none";
}

std::string ScreenReport::dialogLine() {
    const qz::Scene* scene = settledScene();
    if (scene == nullptr) {
        // Empty means nothing to report yet; a settled scene without popups gives "dialog: none"
        // instead.
        return "";
    }
    std::string list;
    collectDialogs(*scene, list);
    return "dialog: " + (list.empty() ? std::string("none") : list);
}

void ScreenReport::install() {
    // One slot each for screen, dialogs and play, in the order of the array below; the loop runs
    // over these slots, so both must keep the same length.
    auto last = std::make_shared<std::vector<std::string>>(3);
    qz::Director::getInstance()->addFrameEndListener([last] {
        // Without a game scene the play slot repeats its last line, which then compares equal.
        // Leaving a level thus prints no "play: no level".
        const std::string lines[] = {
            screenLine(), dialogLine(),
            GamePlayScene::_instance != nullptr ? PlayReport::line() : (*last)[2]};
        for (size_t i = 0; i < last->size(); ++i) {
            // An empty line is neither printed nor stored: title, transition, title again prints
            // "screen: title" once.
            if (!lines[i].empty() && lines[i] != (*last)[i]) {
                std::printf("%s\n", lines[i].c_str());
                (*last)[i] = lines[i];
            }
        }
        std::fflush(stdout);
    });
}
