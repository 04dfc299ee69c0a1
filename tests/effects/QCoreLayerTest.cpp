/*
 * Checks how an effect layout read from disk becomes a live node tree, and how the tree's root
 * owns the label that is assigned to it by member name. The fixture writes a small layout, the
 * loader builds it, and the tests then look at reference counts and positions. The counts make
 * sense only with the owners in mind: the autorelease pool, a parent, the layer and the test
 * itself.
 */
#include "engine/RenderTestSupport.h"

#include <string>

#include "Org/QCoreLayer.h"
#include "effects/MyCCBIHelper.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/ccb/CCBAnimationManager.h"
#include "engine/scene/Label.h"

namespace qz {
namespace {

class QCoreLayerTest : public RenderFixture {
  protected:
    // The raw string is cut in two so that the font fixture's path can be spliced in. The "mover"
    // node travels from x = 0 to 60 over the one-second timeline, the motion that the replay test
    // measures.
    std::string effect() {
        return writeTemp("efx.ccbi", R"({"timeline": {"duration": 1},
            "root": {"class": "QCoreLayer", "children": [
              {"class": "LabelBMFont", "font": ")" +
                                         renderFixture("font.fnt") +
                                         R"(", "text": "3", "member": "_lbCloNum"},
              {"class": "Node", "name": "mover",
               "keyframes": {"position": [[0, 0, 0], [1, 60, 0]]}}]}})");
    }
};

TEST_F(QCoreLayerTest, TheFileRootIsAQCoreLayerHoldingItsLabel) {
    Node* node = MyCCBIHelper::loadCCBI(effect().c_str());
    auto* layer = dynamic_cast<QCoreLayer*>(node);
    ASSERT_NE(layer, nullptr);
    Label* label = layer->getCloNumLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), layer);
    EXPECT_EQ(label->getString(), "3");
    // Taken before the pool is emptied, so the layer outlives the loader's temporary reference and
    // the counts below leave the pool out.
    layer->retain();
    AutoreleasePool::getInstance()->clear();
    // Its parent's reference and the layer's own.
    EXPECT_EQ(label->getReferenceCount(), 2u);
    layer->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(label->getReferenceCount(), 1u);
    EXPECT_EQ(layer->getCloNumLabel(), label);
    layer->release();
}

TEST_F(QCoreLayerTest, AssigningKeepsOneReferenceToTheCurrentLabel) {
    QCoreLayer* layer = QCoreLayer::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getCloNumLabel(), nullptr);
    Label* first = Label::createWithBMFont(renderFixture("font.fnt"), "1");
    Label* second = Label::createWithBMFont(renderFixture("font.fnt"), "2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Assigning the same label a second time must not add a reference: the count stays at 2, one
    // from the autorelease pool and one from the layer.
    EXPECT_TRUE(layer->onAssignCCBMemberVariable(layer, "_lbCloNum", first));
    EXPECT_TRUE(layer->onAssignCCBMemberVariable(layer, "_lbCloNum", first));
    EXPECT_EQ(first->getReferenceCount(), 2u);
    EXPECT_TRUE(layer->onAssignCCBMemberVariable(layer, "_lbCloNum", second));
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(second->getReferenceCount(), 2u);
    // Other names and other targets are handled without touching the label.
    EXPECT_TRUE(layer->onAssignCCBMemberVariable(layer, "_other", first));
    EXPECT_TRUE(layer->onAssignCCBMemberVariable(second, "_lbCloNum", first));
    EXPECT_EQ(layer->getCloNumLabel(), second);
    EXPECT_EQ(layer->onResolveCCBCCCallFuncSelector(layer, "any"), nullptr);
    EXPECT_EQ(layer->onResolveCCBCCMenuItemSelector(layer, "any"), nullptr);
    EXPECT_EQ(layer->onResolveCCBCCControlSelector(layer, "any"), nullptr);
}

TEST_F(QCoreLayerTest, APooledEffectPlaysAgainEachTimeItIsShown) {
    Node* node = MyCCBIHelper::loadCCBI(effect().c_str());
    ASSERT_NE(node, nullptr);
    node->retain();
    Node* mover = node->getChildByName("mover");
    drawFrame(node);
    runner.runFor(1.1f);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 60);
    node->removeFromParentAndCleanup(true);
    Director::getInstance()->getRunningScene()->addChild(node);
    runner.step(2);
    // At 60 units a second, x below 5 means less than 1/12 s into the timeline, so entering the
    // scene again has restarted the motion and not left it at 60.
    EXPECT_LT(mover->getPositionX(), 5);
    node->release();
}

TEST_F(QCoreLayerTest, LoadingNothingGivesNull) {
    EXPECT_EQ(MyCCBIHelper::loadCCBI(nullptr), nullptr);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(MyCCBIHelper::loadCCBI("no_such_effect.ccbi"), nullptr);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("no_such_effect.ccbi"),
              std::string::npos);
}

}  // namespace
}  // namespace qz
