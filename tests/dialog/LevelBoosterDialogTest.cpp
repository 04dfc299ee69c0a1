/*
 * Checks the small dialog that shows the boosters chosen for a level and then closes by itself.
 * The fixture owns one level; dialogFor() rewrites its list of selected boosters and builds a
 * dialog from it. One test inspects the pictures without showing the dialog, the other shows it in
 * a running scene and steps frame by frame to time its life.
 */
#include <memory>
#include <vector>

#include "board/BoardFixture.h"
#include "dialog/LevelBoosterDialog.h"
#include "dialog/LevelBoosterImages.h"
#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "level/Level.h"
#include "support/TestLevel.h"

namespace qz {
namespace {

class LevelBoosterDialogTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Director::getInstance()->setDesignResolutionSize(720, 1200);
        level = TestLevel().build();
        ASSERT_NE(level, nullptr);
    }

    LevelBoosterDialog* dialogFor(const std::vector<int>& kinds) {
        // The level is shared by all cases of a test, so kinds left from the previous case would
        // add to the new ones.
        level->selectedBoosters.clear();
        for (int kind : kinds) {
            level->selectedBoosters.add(kind);
        }
        return LevelBoosterDialog::createWithLevel(level.get(), 1.f);
    }

    // Finds the panel by trying the dialog's direct children in turn, so it does not depend on
    // which of them carries the layout. Returns null if none does.
    static const Node* boosterHolder(const LevelBoosterDialog* dialog) {
        for (const Node* child : dialog->getChildren()) {
            if (const Node* panel = child->getChildByName("target_dlg_1")) {
                return panel->getChildByName("nd_booster");
            }
        }
        return nullptr;
    }

    // The dialog is given a raw pointer to this level, so the fixture keeps ownership for the
    // whole test.
    std::unique_ptr<Level> level;
};

TEST_F(LevelBoosterDialogTest, ShowsOnePictureCentredOrTwoSideBySide) {
    struct Picture {
        int kind;
        float x;
    };
    struct Case {
        std::vector<int> kinds;
        std::vector<Picture> pictures;
    };
    // One picture sits at x 0 and two sit at -100 and 100. A kind chosen twice is drawn twice, and
    // three kinds give no picture at all.
    const Case cases[] = {
        {{}, {}},
        {{1}, {{1, 0.f}}},
        {{0, 2}, {{0, -100.f}, {2, 100.f}}},
        {{2, 2}, {{2, -100.f}, {2, 100.f}}},
        {{0, 1, 2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.kinds));
        LevelBoosterDialog* dialog = dialogFor(c.kinds);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->maskLayer->isVisible());
        const Node* holder = boosterHolder(dialog);
        ASSERT_NE(holder, nullptr);
        // Stops the test on a wrong count, because the loop below indexes the children by the
        // expected pictures.
        ASSERT_EQ(holder->getChildrenCount(), static_cast<int>(c.pictures.size()));
        for (size_t i = 0; i < c.pictures.size(); ++i) {
            const auto* sprite = dynamic_cast<const Sprite*>(holder->getChildren()[i]);
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->getPosition(), Vec2(c.pictures[i].x, 0.f));
            EXPECT_FLOAT_EQ(sprite->getScale(), 1.8f);
            // Relies on the cache returning the same texture object for the same path, so
            // comparing pointers identifies the picture.
            EXPECT_EQ(sprite->getTexture(), TextureCache::getInstance()->addImage(
                                                szLevelBoosterImages[c.pictures[i].kind]));
        }
    }
}

TEST_F(LevelBoosterDialogTest, PopsUpWaitsAndClosesItselfAfterAboutOnePointThreeSeconds) {
    Scene* scene = Scene::create();
    runner.runScene(scene);
    LevelBoosterDialog* dialog = dialogFor({0, 1});
    // A negative value means not closed yet. It ends the loop when it changes, and if the dialog
    // never closes it makes the final time check fail.
    float closedAt = -1.f;
    float elapsed = 0.f;
    dialog->closeCallback = [&] { closedAt = elapsed; };
    // Kept past closing, to look at it afterwards.
    dialog->retain();
    dialog->show(scene, 10);
    EXPECT_FLOAT_EQ(dialog->getScale(), 0.f);
    for (int frame = 0; frame < 120 && closedAt < 0.f; ++frame) {
        runner.step();
        // Added after the step, so a callback running inside a step records the time before that
        // frame. The tolerance of three frames below absorbs this.
        elapsed += HeadlessRunner::FRAME_INTERVAL;
        if (frame == 12) {
            EXPECT_FLOAT_EQ(dialog->getScale(), 1.f);
            EXPECT_EQ(dialog->getParent(), scene);
        }
    }
    EXPECT_NEAR(closedAt, 1.3f, 3.f * HeadlessRunner::FRAME_INTERVAL);
    EXPECT_FLOAT_EQ(dialog->getScale(), 0.f);
    EXPECT_EQ(dialog->getParent(), nullptr);
    dialog->release();
}

}  // namespace
}  // namespace qz
