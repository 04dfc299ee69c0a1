/*
 * Shows a timed effect node inside the board's clip and clears it away when its time is up. The
 * effect's whole life is one action sequence run by the node itself.
 */
#include <utility>

#include "board/Board.h"
#include "effects/SpawnManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/ClippingNode.h"

void Board::showEffect(qz::Node* node, const qz::Vec2& position, float duration, float scale,
                       bool pooled, std::function<void()> callback) {
    if (node == nullptr) {
        return;
    }
    node->setPosition(position);
    node->setScale(scale * boardScale);
    // Shown only while it holds an effect: an empty clip would still cost two stencil passes.
    effectClip->setVisible(true);
    effectClip->addChild(node);
    node->runAction(
        qz::Sequence::create(qz::DelayTime::create(duration),
                             qz::CallFunc::create([this, node, pooled, done = std::move(callback)] {
                                 // The callback runs while the node is still on the board. Removal
                                 // comes before the return to the pool, so a pooled node goes back
                                 // without a parent, and before the count, so the last effect
                                 // hides the clip.
                                 if (done) {
                                     done();
                                 }
                                 node->removeFromParent();
                                 if (pooled) {
                                     spawnManager->returnEffect(node);
                                 }
                                 effectClip->setVisible(effectClip->getChildrenCount() > 0);
                             })));
}
