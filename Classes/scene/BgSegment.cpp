/*
 * Builds one piece of the level map from a layout node: it wraps the children holding the level
 * buttons in LevelButton objects and collects the decorations with their timelines. Clicks go to
 * the LevelSelectScene that existed at construction. firstLevel is set from outside, after which
 * refresh relabels the buttons and restarts stopped timelines. The destructor deletes the wrappers
 * and releases the timelines, but leaves the nodes alone.
 */
#include "scene/BgSegment.h"

#include "engine/actions/Timeline.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"
#include "scene/LevelButton.h"
#include "scene/LevelSelectScene.h"

namespace {
constexpr int kCloudZ = 1;
constexpr int kButtonsZ = 2;
}  // namespace

BgSegment::BgSegment(int segmentIndex, qz::Node* segmentNode)
    : index(segmentIndex), node(segmentNode), buttonLayer(segmentNode->getChildByName("level")) {
    qz::Node* levels = buttonLayer;
    const float scale = node->getScale();
    LevelSelectScene* map = LevelSelectScene::_instance;
    for (qz::Node* holder : (levels != nullptr ? levels : node)->getChildren()) {
        auto* button = new LevelButton(holder);
        for (qz::Node* part :
             {static_cast<qz::Node*>(button->btn), static_cast<qz::Node*>(button->label),
              static_cast<qz::Node*>(button->star)}) {
            if (part != nullptr) {
                part->setScale(part->getScale() * scale);
            }
        }
        if (button->btn != nullptr) {
            // Taken after the scaling above: a button at 0.5 on a piece scaled by 2 gets a
            // baseScale of 1.
            button->baseScale = button->btn->getScale();
        }
        if (map != nullptr) {
            button->setListener([map](qz::Ref* sender) { map->onSelectLevel(sender); });
        }
        buttons.add(button);
    }
    // Without a "level" child the node's own children are the buttons, so no decorations are
    // looked for.
    qz::Node* decorations = levels != nullptr ? node->getChildByName("ani") : nullptr;
    if (decorations == nullptr) {
        return;
    }
    for (qz::Node* child : decorations->getChildren()) {
        // The timeline is the action that carries the same tag as its node; an action of another
        // type leaves it null.
        auto* timeline = dynamic_cast<qz::Timeline*>(child->getActionByTag(child->getTag()));
        // Kept even if the node's actions are stopped, so it can be run again.
        if (timeline != nullptr) {
            timeline->retain();
        }
        animations.add(new Animation{child, timeline});
    }
}

BgSegment::~BgSegment() {
    for (LevelButton* button : buttons) {
        delete button;
    }
    for (Animation* animation : animations) {
        if (animation->timeline != nullptr) {
            animation->timeline->release();
        }
        delete animation;
    }
}

bool BgSegment::takeCloud(qz::Node* cloud) {
    if (buttonLayer == nullptr) {
        return false;
    }
    buttonLayer->setLocalZOrder(kButtonsZ);
    // The extra reference keeps the cloud alive between its old parent and this one; passing false
    // leaves its actions in place.
    cloud->retain();
    cloud->removeFromParentAndCleanup(false);
    node->addChild(cloud, kCloudZ);
    cloud->release();
    return true;
}

void BgSegment::refresh(bool force) {
    // A firstLevel of 0 labels nothing, even with force. With 21, the first button becomes 21 and
    // the fifth 25.
    if (firstLevel > 0 && (force || firstLevel != shownFirstLevel)) {
        for (int i = 0; i < buttons.count; ++i) {
            buttons[i]->setLevel(firstLevel + i);
        }
        shownFirstLevel = firstLevel;
    }
    for (Animation* animation : animations) {
        qz::Timeline* timeline = animation->timeline;
        if (timeline == nullptr ||
            (timeline->isPlaying() && animation->node->getNumberOfRunningActions() > 0)) {
            continue;
        }
        timeline->gotoFrameAndPlay(0, true);
        // A timeline the node still holds is only rewound; running it again would add the same
        // action twice.
        if (animation->node->getActionByTag(timeline->getTag()) != timeline) {
            animation->node->runAction(timeline);
        }
    }
}
