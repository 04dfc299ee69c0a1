/*
 * Shows up to two booster pictures and closes on its own timer. createWithLevel() reads the
 * level's chosen boosters once, while the dialog is built; a missing panel or level only leaves
 * the pictures out. Showing goes from onBeforeShow() through the show action to onShow(), which
 * starts the timer that ends in onTime().
 */
#include "dialog/LevelBoosterDialog.h"

#include <new>

#include "dialog/LevelBoosterImages.h"
#include "engine/actions/ScaleTo.h"
#include "engine/base/FinishCreate.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutLoader.h"
#include "level/Level.h"

namespace {

constexpr const char* kLayout = "res/LevelBoosterDlg.csb";
constexpr float kPopTime = 0.15f;
constexpr float kPictureScale = 1.8f;
constexpr float kPairOffset = 100.f;

void addPicture(qz::Node* holder, int kind, float x) {
    // A kind without a picture is skipped, which also keeps the table index in range.
    if (kind < 0 || kind >= kLevelBoosterKinds) {
        return;
    }
    if (qz::Sprite* picture = qz::Sprite::create(szLevelBoosterImages[kind])) {
        picture->setScale(kPictureScale);
        picture->setPosition(qz::Vec2(x, 0.f));
        holder->addChild(picture);
    }
}

}  // namespace

LevelBoosterDialog* LevelBoosterDialog::createWithLevel(Level* level, float stayTime) {
    auto* dialog = new (std::nothrow) LevelBoosterDialog();
    return qz::finishCreate(dialog, dialog != nullptr && dialog->initWithLevel(level, stayTime));
}

bool LevelBoosterDialog::initWithLevel(Level* level, float stayTime) {
    if (!initWithMask(false, kDialogMask)) {
        return false;
    }
    delay = stayTime;
    // Without its layout the dialog still closes on time, so the level goes on.
    qz::Node* root = qz::LayoutLoader::createNode(kLayout);
    if (root == nullptr) {
        return true;
    }
    addChild(root);
    qz::Node* panel = root->getChildByName("target_dlg_1");
    qz::Node* holder = panel != nullptr ? panel->getChildByName("nd_booster") : nullptr;
    if (holder == nullptr || level == nullptr) {
        return true;
    }
    const List<int>& kinds = level->selectedBoosters;
    // One picture sits at the holder's origin, two sit at x = -100 and x = 100. Any other count
    // shows none.
    if (kinds.count == 1) {
        addPicture(holder, kinds[0], 0.f);
    } else if (kinds.count == 2) {
        addPicture(holder, kinds[0], -kPairOffset);
        addPicture(holder, kinds[1], kPairOffset);
    }
    return true;
}

void LevelBoosterDialog::onBeforeShow() {
    // ScaleTo grows from the present scale, so without this the dialog would already be at full
    // size and the pop would not be seen.
    setScale(0.f);
}

qz::FiniteTimeAction* LevelBoosterDialog::getDefaultShowAction() {
    return qz::ScaleTo::create(kPopTime, 1.f);
}

qz::FiniteTimeAction* LevelBoosterDialog::getDefaultCloseAction() {
    return qz::ScaleTo::create(kPopTime, 0.f);
}

void LevelBoosterDialog::onShow() {
    scheduleOnce([this](float dt) { onTime(dt); }, delay, "onTime");
}

void LevelBoosterDialog::onTime(float) {
    close(nullptr);
}
