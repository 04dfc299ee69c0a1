/*
 * Ties the widgets of one booster slot to an armed or idle state and handles clicks for all slots.
 * The constructor finds the widgets by name, starts their looping effects and hides them;
 * setSelected then only switches visibility. The click handler is static and gets from the
 * sender's tag to the entry in the scene's boosterNodes, so a node must sit at the index equal to
 * its type. A click has to keep two things in step: each node's selected flag and the board's
 * selectedBooster.
 */
#include "scene/BoosterNode.h"

#include "actions/RepeatForever.h"
#include "actions/RotateBy.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "board/Board.h"
#include "data/GameData.h"
#include "data/SoundManager.h"
#include "dialog/BoosterBuyDialog.h"
#include "scene/GamePlayScene.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

namespace {

// One full turn in 1.5 seconds, or 240 degrees a second.
constexpr float kGlowTurnTime = 1.5f;
constexpr float kGlowTurn = 360.f;
constexpr float kPulseStartScale = 0.75f;
constexpr float kPulseTime = 0.6f;
constexpr uint8_t kGlowOpacity = 150;
constexpr uint8_t kPulseOpacity = 128;
constexpr int kCountZOrder = 2;
constexpr int kDialogZOrder = 4;

template <class T>
T* childNamed(qz::Node* slot, const char* name) {
    // A missing slot, a missing child and a child of another type all give null, so each widget is
    // tested before use.
    return slot != nullptr ? dynamic_cast<T*>(slot->getChildByName(name)) : nullptr;
}

}  // namespace

BoosterNode::BoosterNode(qz::Node* slotWidget, BoosterType boosterType)
    : button(childNamed<qz::Button>(slotWidget, "btn")),
      countLabel(childNamed<qz::Text>(slotWidget, "lbl_count")),
      clickLight(childNamed<qz::ImageView>(slotWidget, "ig_click_light")),
      waveEffect(childNamed<qz::ImageView>(slotWidget, "ig_wave_efx")),
      slot(slotWidget),
      type(boosterType) {
    if (button != nullptr) {
        button->setTag(static_cast<int>(type));
    }
    if (clickLight != nullptr) {
        clickLight->runAction(
            qz::RepeatForever::create(qz::RotateBy::create(kGlowTurnTime, kGlowTurn)));
        clickLight->setOpacity(kGlowOpacity);
    }
    if (waveEffect != nullptr) {
        // The zero-length step snaps the scale back to 0.75 before each shrink to 0; without it
        // the widget would stay at 0 after the first round.
        waveEffect->runAction(qz::RepeatForever::create(qz::Sequence::create(
            qz::ScaleTo::create(0.f, kPulseStartScale), qz::ScaleTo::create(kPulseTime, 0.f))));
        waveEffect->setOpacity(kPulseOpacity);
    }
    // Hides the effects started above, which keep running unseen until the booster is armed.
    setSelected(false);
    if (countLabel != nullptr) {
        countLabel->setLocalZOrder(kCountZOrder);
    }
}

void BoosterNode::setSelected(bool on) {
    selected = on;
    if (clickLight != nullptr) {
        clickLight->setVisible(on);
    }
    if (waveEffect != nullptr) {
        waveEffect->setVisible(on);
    }
}

void BoosterNode::onBoosterClicked(qz::Ref* sender) {
    GamePlayScene* scene = GamePlayScene::_instance;
    const auto* pressed = dynamic_cast<const qz::Node*>(sender);
    if (scene == nullptr || pressed == nullptr) {
        return;
    }
    const int n = pressed->getTag();
    // The tag is checked against the range before it serves as an index into the scene's and the
    // player's arrays.
    if (n < 0 || n >= kBoosterKinds || scene->boosterNodes[n] == nullptr) {
        return;
    }
    // Stock is tested before the selection, so a click without stock leaves whichever booster is
    // armed as it was.
    if (GameData::getInstance()->boosterCount[n] <= 0) {
        SoundManager::playEffectSound(SoundManager::boost_unSelect);
        if (BoosterBuyDialog* dialog = BoosterBuyDialog::create()) {
            dialog->initWithBoosterNumber(n);
            dialog->show(scene, kDialogZOrder);
        }
        return;
    }
    BoosterNode* node = scene->boosterNodes[n];
    // Worked out before the loop below clears the flags: a selected node yields NoBooster, an idle
    // one its own type.
    const BoosterType armed = node->selected ? BoosterType::NoBooster : node->type;
    if (!node->selected) {
        // Clears every node first, so that arming one booster disarms the one armed before.
        for (BoosterNode* other : scene->boosterNodes) {
            if (other != nullptr) {
                other->setSelected(false);
            }
        }
        SoundManager::playEffectSound(SoundManager::boost_select);
    }
    if (scene->board != nullptr) {
        scene->board->selectedBooster = armed;
    }
    // True only when this click armed the booster, so the glow agrees with what the board was
    // given.
    node->setSelected(armed != BoosterType::NoBooster);
}
