#include "scene/BoosterNode.h"

#include "actions/RepeatForever.h"
#include "actions/RotateBy.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

namespace {

constexpr float kGlowTurnTime = 1.5f;
constexpr float kGlowTurn = 360.f;
constexpr float kPulseStartScale = 0.75f;
constexpr float kPulseTime = 0.6f;
constexpr uint8_t kGlowOpacity = 150;
constexpr uint8_t kPulseOpacity = 128;
constexpr int kCountZOrder = 2;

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
    }
    if (clickLight != nullptr) {
        clickLight->runAction(
            qz::RepeatForever::create(qz::RotateBy::create(kGlowTurnTime, kGlowTurn)));
        clickLight->setOpacity(kGlowOpacity);
    }
    if (waveEffect != nullptr) {
        waveEffect->runAction(qz::RepeatForever::create(qz::Sequence::create(
            qz::ScaleTo::create(0.f, kPulseStartScale), qz::ScaleTo::create(kPulseTime, 0.f))));
        waveEffect->setOpacity(kPulseOpacity);
    }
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

void BoosterNode::onBoosterClicked(qz::Ref*) {}
