/*
 * Turns level numbers into heights on the map and keeps a few segments under the view however far
 * it scrolls. A cycle is the segments stacked once, cycleHeight tall with levelsPerCycle buttons,
 * and higher levels reuse the same segments further up. refresh sets the scroll area, then
 * gotoLevel brings the segments near the target by whole cycles and sets the scroll position, and
 * scrollViewDidScroll moves single segments from one end to the other. Each move has to keep node
 * position, firstLevel and recycleMark in step, and a single move also rotates `segments`.
 */
#include <algorithm>
#include <cmath>

#include "data/GameData.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "scene/BgSegment.h"
#include "scene/LevelButton.h"
#include "scene/LevelSelectScene.h"

namespace {

constexpr float kMapWidth = 720.f;
constexpr float kViewHeight = 1200.f;
// The player's levels open in blocks of this many.
constexpr int kLevelBlock = 20;
constexpr const char* kComingSoonPicture = "res/Map/cloud_comingsoon.png";
// Room above the lock.
constexpr int kSpaceAboveLimit = 600;
// A level shown on entry sits this far above the bottom of the view.
constexpr float kShownLevelHeight = 400.f;
// The indicator stands above the button's centre.
constexpr float kHeaderLift = 38.f;
constexpr float kHeaderMoveTime = 1.f;
constexpr float kHeaderRestTime = 0.1f;
constexpr float kBobHeight = 5.f;
constexpr float kBobTime = 0.8f;
constexpr uint8_t kLockDimmed = 125;
constexpr float kLockFadeTime = 0.3f;
// The index of a cycle's top segment; indexes count from 0.
constexpr int kLastSegment = 3;

float heightOf(const BgSegment* segment) {
    return segment->node->getContentSize().height;
}

float buttonReach(const List<BgSegment*>& segments) {
    // The first button found stands for the rest, and its reach at full pulse clears the lock.
    for (const BgSegment* each : segments) {
        if (!each->buttons.isEmpty()) {
            return each->buttons[0]->reach();
        }
    }
    return 0.f;
}

float whole(float value) {
    return static_cast<float>(static_cast<int>(value));
}

// Where a level's button lies, from the top of the start piece; `round` cuts heights to whole
// units as the button positions do.
qz::Vec2 levelPlace(const List<BgSegment*>& segments, int levelsPerCycle, float cycleHeight,
                    int level, bool round, int& segmentIndex) {
    auto cut = [round](float value) { return round ? whole(value) : value; };
    level = std::max(level, 0);
    // With 40 levels per cycle, level 45 gives one whole cycle and r = 5, the fifth button from
    // the cycle's bottom. Level 40 gives r = 0, which means the last button of the cycle that ends
    // at y.
    const int q = level / levelsPerCycle;
    int r = level - q * levelsPerCycle;
    float y = static_cast<float>(q) * cycleHeight;
    // Recycling rotates the list, so a segment is looked up by its fixed index, not by its place.
    auto findIndex = [&segments](int wanted) {
        for (int i = 0; i < segments.count; ++i) {
            if (segments[i]->index == wanted) {
                return i;
            }
        }
        return 0;
    };
    if (r == 0) {
        segmentIndex = findIndex(kLastSegment);
        const BgSegment* segment = segments[segmentIndex];
        const qz::Node* holder = segment->buttons[segment->buttons.count - 1]->btn->getParent();
        // Here y is the top of the segment, so the holder's distance from that top comes off: 4800
        // - (1200 - 1100) = 4700.
        return {holder->getPositionX(), y - (heightOf(segment) - holder->getPositionY())};
    }
    int i = findIndex(0);
    // Rotation keeps the cyclic order, so wrapping past the end of the list still reaches the next
    // segment up. With 10 buttons each, r = 25 passes two segments and stops at the third with r =
    // 5.
    while (segments[i]->buttons.count < r) {
        y += cut(heightOf(segments[i]));
        r -= segments[i]->buttons.count;
        i = (i + 1) % segments.count;
    }
    segmentIndex = i;
    const qz::Node* holder = segments[i]->buttons[r - 1]->btn->getParent();
    return {holder->getPositionX(), y + cut(holder->getPositionY())};
}

}  // namespace

float LevelSelectScene::getOffsetForLevel(int level, int& segmentIndex) {
    segmentIndex = 0;
    if (levelsPerCycle == 0) {
        return 0.f;
    }
    return levelPlace(segments, levelsPerCycle, cycleHeight, level, false, segmentIndex).y;
}

qz::Vec2 LevelSelectScene::getPositionForLevel(int level, int& segmentIndex) {
    segmentIndex = 0;
    if (levelsPerCycle == 0) {
        return {};
    }
    return levelPlace(segments, levelsPerCycle, cycleHeight, level, true, segmentIndex);
}

void LevelSelectScene::refresh(bool force) {
    if (levelsPerCycle == 0 || mapLock == nullptr) {
        return;
    }
    const int count = levelManager->levelCount;
    // Integer division rounds up to the end of the block: topLevel 20 gives 20 * (0 + 1) = 20, and
    // 21 gives 20 * (1 + 1) = 40.
    int limit = kLevelBlock * ((GameData::getInstance()->topLevel - 1) / kLevelBlock + 1);
    if (limit < count) {
        mapLock->setVisible(true);
    } else {
        limit = count;
    }
    // True when fewer than twenty levels lie past the limit: of 90 levels, a limit of 80 is at
    // least 71, so the picture changes.
    if (limit >= count - (kLevelBlock - 1)) {
        mapLock->loadTexture(kComingSoonPicture);
    }
    int segment = 0;
    const int top = static_cast<int>(getOffsetForLevel(limit, segment) + startPieceHeight);
    // Has to come before gotoLevel, which clamps its target to this height.
    scrollView->setInnerContainerSize(
        qz::Size(kMapWidth, static_cast<float>(top + kSpaceAboveLimit)));
    // The lock stands clear of the last open level's button, not on its centre.
    mapLock->setPosition(kMapWidth / 2.f, static_cast<float>(top) + buttonReach(segments) +
                                              mapLock->getContentSize().height / 2.f);

    const Level* current = levelManager->currentLevel;
    const bool showCurrent = current != nullptr && current->number >= 0 && current->number <= count;
    gotoLevel(showCurrent ? current->number : GameData::getInstance()->topLevel);
    for (BgSegment* each : segments) {
        each->refresh(force);
    }
}

void LevelSelectScene::gotoLevel(int level) {
    if (levelsPerCycle == 0) {
        return;
    }
    int segment = 0;
    const float highest = scrollView->getInnerContainerSize().height - kViewHeight;
    const float o = std::clamp(
        getOffsetForLevel(level, segment) + startPieceHeight - kShownLevelHeight, 0.f, highest);
    if (recycleMark + o > cycleHeight) {
        // Far up the map: every segment jumps whole cycles at once instead of one by one.
        const int k = static_cast<int>((recycleMark + o) / cycleHeight);
        // With a cycle of 4800, a mark of -1600 and o = 12000, k is 10400 / 4800 = 2: the segments
        // rise by 9600 and the mark falls to -11200. Whole cycles leave the order of the list as
        // it is.
        for (BgSegment* each : segments) {
            each->node->setPositionY(each->node->getPositionY() + k * cycleHeight);
            each->firstLevel += k * levelsPerCycle;
            each->refresh(false);
        }
        recycleMark -= k * cycleHeight;
    }
    // A scroll still running would carry the map away from the position set next.
    scrollView->stopScrolling();
    scrollView->setInnerContainerPosition(qz::Vec2(0.f, -o));
}

void LevelSelectScene::moveHeaderTo(int level, int animate) {
    if (header == nullptr) {
        return;
    }
    int segment = 0;
    const qz::Vec2 place =
        getPositionForLevel(level, segment) + qz::Vec2(0.f, startPieceHeight + kHeaderLift);
    qz::Sprite* indicator = header;
    // Captures by value, since in the animated case it runs from the action sequence long after
    // this method has returned.
    auto bob = [indicator, place] {
        indicator->runAction(qz::RepeatForever::create(
            qz::Sequence::create(qz::EaseSineInOut::create(qz::MoveTo::create(
                                     kBobTime, place + qz::Vec2(0.f, kBobHeight))),
                                 qz::EaseSineInOut::create(qz::MoveTo::create(kBobTime, place)))));
    };
    // The earlier bob repeats forever and would pull the indicator back to its old place.
    header->stopAllActions();
    if (animate) {
        header->runAction(qz::Sequence::create(qz::MoveTo::create(kHeaderMoveTime, place),
                                               qz::DelayTime::create(kHeaderRestTime),
                                               qz::CallFunc::create(bob)));
    } else {
        header->setPosition(place);
        bob();
    }
}

void LevelSelectScene::scrollViewDidScroll(qz::ScrollView* view) {
    if (levelsPerCycle == 0 || segments.count == 0) {
        return;
    }
    const qz::Vec2 offset = view->getInnerContainerPosition();
    if (offset.y > 0.f) {
        // Snapping back tells this delegate again, at (0, 0).
        view->setInnerContainerPosition(qz::Vec2::ZERO);
        return;
    }
    if (mapLock != nullptr) {
        // A fade still running would go on changing the opacity after it is set to full below.
        mapLock->stopAllActions();
        if (-offset.y > view->getInnerContainerSize().height - view->getContentSize().height) {
            mapLock->runAction(qz::FadeTo::create(kLockFadeTime, kLockDimmed));
        } else {
            mapLock->setOpacity(255);
        }
    }
    float d = recycleMark - offset.y;
    // With a cycle of 4800, a start piece of 600 and segments of 1200, the first mark is -1600 and
    // t is 1000. At a scroll of 2600, d reaches 1000 and the bottom segment, spanning 600 to 1800,
    // is well below the view and can go on top.
    const float t = cycleHeight / 3.f - startPieceHeight;
    while (d >= t) {
        BgSegment* last = segments[segments.count - 1];
        BgSegment* moved = segments[0];
        std::rotate(segments.begin(), segments.begin() + 1, segments.end());
        moved->node->setPositionY(last->node->getPositionY() + heightOf(last) / 2.f +
                                  heightOf(moved) / 2.f);
        moved->firstLevel = last->firstLevel == 0 ? 1 : last->firstLevel + last->buttons.count;
        moved->refresh(false);
        // Both fall together, so d stays the mark plus the scrolled distance and the loop can move
        // several segments after one long scroll.
        d -= heightOf(moved);
        recycleMark -= heightOf(moved);
    }
    // The way back down, mirrored: with the mark at -2800, a scroll of 1800 gives d = -1000 and
    // the top segment returns to the bottom. It stops once the lowest segment starts at level 1,
    // as only the start piece lies below that.
    while (d < 0.f && -d >= t && segments[0]->firstLevel != 1) {
        BgSegment* first = segments[0];
        BgSegment* moved = segments[segments.count - 1];
        std::rotate(segments.begin(), segments.end() - 1, segments.end());
        moved->node->setPositionY(first->node->getPositionY() - heightOf(first) / 2.f -
                                  heightOf(moved) / 2.f);
        moved->firstLevel = first->firstLevel - moved->buttons.count;
        moved->refresh(false);
        d += heightOf(moved);
        recycleMark += heightOf(moved);
    }
}
