/*
 * Shows one target as an icon with a count on a plate, and swaps the count for a tick when nothing
 * is left. The constructor loads the layout and finds its parts, and createNode then stores the
 * target without drawing it. resetState must follow to put the picture and starting count on
 * screen; from then on updateTarget brings each new count.
 */
#include "scene/TargetNode.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <string>

#include "core/CandyPictures.h"
#include "engine/actions/ScaleTo.h"
#include "engine/base/FinishCreate.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kLayout = "res/TargetNode.csb";
constexpr float kTickGrowth = 5.f;
constexpr float kTickSettleTime = 0.8f;
// Room either side of the count on its plate.
constexpr float kPlatePadding = 12.f;

// Long counts get a smaller font so they stay under the icon.
float fontSizeFor(const std::string& text) {
    if (text.size() <= 5) {
        return 36.f;
    }
    return text.size() <= 9 ? 28.f : 24.f;
}

}  // namespace

TargetNode* TargetNode::createNode(const LevelTarget& levelTarget) {
    auto* node = new (std::nothrow) TargetNode();
    const bool initialised = node != nullptr && node->init();
    if (initialised) {
        node->target = levelTarget;
    }
    return qz::finishCreate(node, initialised);
}

TargetNode::TargetNode() {
    qz::Node* root = qz::LayoutLoader::createNode(kLayout);
    if (root == nullptr) {
        return;
    }
    targetIcon = dynamic_cast<qz::ImageView*>(root->getChildByName("target_icon"));
    totalLabel = dynamic_cast<qz::Text*>(root->getChildByName("text_total"));
    totalPlate = dynamic_cast<qz::ImageView*>(root->getChildByName("total_bg"));
    if (totalPlate != nullptr) {
        // Taken before showCount can widen the plate, so it stays the lower limit for every later
        // resize.
        narrowestPlate = totalPlate->getContentSize().width;
    }
    okMark = dynamic_cast<qz::ImageView*>(root->getChildByName("target_ok"));
    if (okMark != nullptr) {
        okMark->setVisible(false);
    }
    addChild(root);
}

TargetNode::~TargetNode() = default;

bool TargetNode::init() {
    return true;
}

void TargetNode::resetState() {
    const int id = target.id;
    // An id outside the table, or one whose name is empty, leaves the layout's own picture in
    // place.
    if (targetIcon != nullptr && id >= 0 && id < static_cast<int>(std::size(gTargetSpriteNames)) &&
        gTargetSpriteNames[id][0] != '\0') {
        targetIcon->loadTexture(gTargetSpriteNames[id]);
    }
    if (totalLabel != nullptr) {
        // Set before showCount, which measures the label to size the plate. updateTarget leaves
        // the font alone, so the digits do not change size as the count falls.
        totalLabel->setFontSize(fontSizeFor(std::to_string(target.count)));
    }
    showCount(target.count);
    if (okMark != nullptr) {
        okMark->setVisible(false);
    }
}

void TargetNode::updateTarget(int count) {
    remaining = count;
    showCount(count);
    // done lets the tick animation run only once, even if more updates arrive at zero.
    if (count > 0 || done) {
        return;
    }
    done = true;
    if (okMark == nullptr) {
        return;
    }
    // Read before enlarging, because the tick shrinks from five times this size back to it.
    const float scale = okMark->getScale();
    okMark->setScale(scale * kTickGrowth);
    okMark->setVisible(true);
    for (qz::Node* shown :
         {static_cast<qz::Node*>(totalLabel), static_cast<qz::Node*>(totalPlate)}) {
        if (shown != nullptr) {
            shown->setVisible(false);
        }
    }
    okMark->runAction(qz::ScaleTo::create(kTickSettleTime, scale));
}

void TargetNode::showCount(int count) {
    if (totalLabel == nullptr) {
        return;
    }
    totalLabel->setString(std::to_string(count));
    if (totalPlate == nullptr) {
        return;
    }
    // A label 50 wide needs 74; a plate of 60 in the layout grows to that, while one of 80 keeps
    // its width.
    const float needed = totalLabel->getContentSize().width + 2.f * kPlatePadding;
    totalPlate->setContentSize(
        qz::Size(std::max(narrowestPlate, needed), totalPlate->getContentSize().height));
}
