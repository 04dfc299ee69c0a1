/*
 * Drives a booster button of the bottom bar: its effects while armed, its stock badge and the tip
 * line it shares with the other buttons. The constructor stores the booster type as the button's
 * tag, and the static click handler uses that tag to find the BoosterNode in the running
 * GamePlayScene. From there the handler either opens the purchase dialog or changes the board's
 * selectedBooster and the look of the buttons together. Widgets the layout lacks stay null and are
 * skipped.
 */
#include "scene/BoosterNode.h"

#include <algorithm>
#include <string>

#include "board/Board.h"
#include "core/BoosterTips.h"
#include "data/GameData.h"
#include "data/SoundManager.h"
#include "dialog/BoosterBuyDialog.h"
#include "effects/GainLabel.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "scene/GamePlayScene.h"

namespace {

constexpr float kGlowTurnTime = 1.5f;
constexpr float kGlowTurn = 360.f;
constexpr float kPulseStartScale = 0.75f;
constexpr float kPulseTime = 0.6f;
constexpr uint8_t kGlowOpacity = 150;
constexpr uint8_t kPulseOpacity = 128;
constexpr int kCountZOrder = 2;
constexpr int kDialogZOrder = 4;
// Big enough that the glow's rays reach well past the slot's rim.
constexpr float kGlowScale = 1.6f;
constexpr float kBeatScale = 1.12f;
constexpr float kBeatTime = 0.35f;
constexpr int kBeatTag = 0x5eed;
constexpr const char* kTipName = "lbl_booster_tip";
constexpr const char* kLevelLineName = "lbl_level";
constexpr const char* kTipFont = "res/fonts/ui_font.ttf";
constexpr float kTipFontSize = 32.f;
constexpr float kTipLift = 40.f;
constexpr int kTipZOrder = 5;
const qz::Color4B kTipColour(150, 30, 100, 255);

// Null for a missing slot, a missing child or a child of another type, so callers need a single
// test.
template <class T>
T* childNamed(qz::Node* slot, const char* name) {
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
        // The resting size, from which the beat grows and to which setSelected returns the button.
        buttonScale = button->getScale();
    }
    if (clickLight != nullptr) {
        clickLight->runAction(
            qz::RepeatForever::create(qz::RotateBy::create(kGlowTurnTime, kGlowTurn)));
        clickLight->setOpacity(kGlowOpacity);
        clickLight->setScale(clickLight->getScale() * kGlowScale);
    }
    if (waveEffect != nullptr) {
        // The zero-time step jumps to 0.75 of full size, the next shrinks the wave to nothing in
        // 0.6 seconds, and then the loop starts over.
        waveEffect->runAction(qz::RepeatForever::create(qz::Sequence::create(
            qz::ScaleTo::create(0.f, kPulseStartScale), qz::ScaleTo::create(kPulseTime, 0.f))));
        waveEffect->setOpacity(kPulseOpacity);
    }
    qz::Node* bar = slot != nullptr ? slot->getParent() : nullptr;
    if (bar != nullptr) {
        // A later button in the same bar finds the label that the first one added under this name
        // and shares it.
        tipLabel = dynamic_cast<qz::Text*>(bar->getChildByName(kTipName));
        if (tipLabel == nullptr && (tipLabel = qz::Text::create("", kTipFont, kTipFontSize))) {
            tipLabel->setName(kTipName);
            tipLabel->setTextColor(kTipColour);
            const qz::Node* levelLine = bar->getChildByName(kLevelLineName);
            // Without a level line the tip is centred across the bar, half the slot's height plus
            // 40 above the slot's position: a slot at y 100 and 120 high puts it at 200.
            tipLabel->setPosition(
                levelLine != nullptr
                    ? levelLine->getPosition()
                    : qz::Vec2(
                          bar->getContentSize().width / 2.f,
                          slot->getPositionY() + slot->getContentSize().height / 2.f + kTipLift));
            tipLabel->setVisible(false);
            bar->addChild(tipLabel, kTipZOrder);
        }
    }
    // selected is still false here, so this hides the effects without touching the shared tip.
    setSelected(false);
    if (countLabel != nullptr) {
        countLabel->setLocalZOrder(kCountZOrder);
    }
}

void BoosterNode::setSelected(bool on) {
    const bool wasSelected = selected;
    selected = on;
    if (clickLight != nullptr) {
        clickLight->setVisible(on);
    }
    if (waveEffect != nullptr) {
        waveEffect->setVisible(on);
    }
    if (button != nullptr) {
        // The old beat must stop first, or it would go on changing the scale reset on the next
        // line, and arming twice would leave two beats running.
        button->stopActionByTag(kBeatTag);
        button->setScale(buttonScale);
        if (on) {
            qz::Action* beat = qz::RepeatForever::create(
                qz::Sequence::create(qz::ScaleTo::create(kBeatTime, buttonScale * kBeatScale),
                                     qz::ScaleTo::create(kBeatTime, buttonScale)));
            beat->setTag(kBeatTag);
            button->runAction(beat);
        }
    }
    // A button that was idle and stays idle must leave the tip alone, because it may be showing
    // the text of the armed one.
    if (on || wasSelected) {
        showTip(on);
    }
}

void BoosterNode::showTip(bool on) {
    if (tipLabel == nullptr) {
        return;
    }
    tipLabel->setString(gBoosterTips[static_cast<int>(type)]);
    tipLabel->setVisible(on);
    qz::Node* levelLine = tipLabel->getParent()->getChildByName(kLevelLineName);
    if (levelLine == nullptr) {
        return;
    }
    // hidLevelLine records that this button hid the line. A line that was already hidden, as
    // GamePlayScene does for boards of more than 9 rows, is therefore not brought up by disarming.
    if (on && levelLine->isVisible()) {
        levelLine->setVisible(false);
        hidLevelLine = true;
    } else if (!on && hidLevelLine) {
        levelLine->setVisible(true);
        hidLevelLine = false;
    }
}

void BoosterNode::setCount(int stock) {
    const int count = std::max(0, stock);
    if (countLabel != nullptr) {
        countLabel->setString(std::to_string(count));
        // The first count shows no gain because shownCount is still -1. After that a step from 2
        // to 5 shows a gain of 3, and a falling stock shows none.
        if (shownCount >= 0 && count > shownCount) {
            GainLabel::showOn(countLabel, count - shownCount);
        }
    }
    shownCount = count;
}

void BoosterNode::onBoosterClicked(qz::Ref* sender) {
    GamePlayScene* scene = GamePlayScene::_instance;
    const auto* pressed = dynamic_cast<const qz::Node*>(sender);
    if (scene == nullptr || pressed == nullptr) {
        return;
    }
    // The constructor set the tag from the booster type; it indexes both boosterNodes and
    // boosterCount, hence the range test.
    const int n = pressed->getTag();
    if (n < 0 || n >= kBoosterKinds || scene->boosterNodes[n] == nullptr) {
        return;
    }
    // Tested before anything is armed, so a click without stock leaves the board's selectedBooster
    // as it is.
    if (GameData::getInstance()->boosterCount[n] <= 0) {
        SoundManager::playEffectSound(SoundManager::boost_unSelect);
        if (BoosterBuyDialog* dialog = BoosterBuyDialog::create()) {
            dialog->initWithBoosterNumber(n);
            dialog->show(scene, kDialogZOrder);
        }
        return;
    }
    BoosterNode* node = scene->boosterNodes[n];
    // A click on the armed button gives NoBooster, which below disarms the board and the button
    // alike.
    const BoosterType armed = node->selected ? BoosterType::NoBooster : node->type;
    if (!node->selected) {
        // The others are disarmed before this one is armed. In the other order the old button
        // would hide the shared tip and bring back the level line after the new one had set them.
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
    node->setSelected(armed != BoosterType::NoBooster);
}
