/*
 * Binds one map holder's button, number and star picture, and shows a level on them. The
 * constructor looks the three children up and keeps the button's layout scale; setLevel can then
 * be called repeatedly as the holder is reused for other levels, clearing what the previous level
 * left behind. The level number lives in the button's tag, which getLevel returns.
 */
#include "scene/LevelButton.h"

#include <string>

#include "data/GameData.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"
#include "level/LevelManager.h"

namespace {

constexpr float kPulseScale = 1.2f;
constexpr float kPulseTime = 1.f;

template <class T>
T* childNamed(qz::Node* holder, const char* name) {
    return holder != nullptr ? dynamic_cast<T*>(holder->getChildByName(name)) : nullptr;
}

}  // namespace

LevelButton::LevelButton(qz::Node* holder)
    : btn(childNamed<qz::Button>(holder, "btn")),
      label(childNamed<qz::TextAtlas>(holder, "label")),
      star(childNamed<qz::ImageView>(holder, "star")) {
    // Read before a pulse can run, since setLevel resets to this scale and the pulse grows from
    // it.
    if (btn != nullptr) {
        baseScale = btn->getScale();
    }
}

void LevelButton::setLevel(int level) {
    if (btn == nullptr || label == nullptr || star == nullptr) {
        return;
    }
    qz::Node* holder = btn->getParent();
    // The hidden button keeps its old tag and enabled state, so code that scans buttons has to
    // test the holder's visibility too.
    if (level <= 0 || level > LevelManager::getInstance()->levelCount) {
        holder->setVisible(false);
        return;
    }
    holder->setVisible(true);
    btn->stopAllActions();
    // A pulse stopped half way would leave the button grown.
    btn->setScale(baseScale);
    GameData* data = GameData::getInstance();
    const bool open = level <= data->topLevel;
    btn->setEnabled(open);
    // A locked button keeps its level too, so that a tap on it can say what opens it.
    btn->setTag(level);
    label->setVisible(open);
    star->setVisible(false);
    if (open) {
        label->setString(std::to_string(level));
        const int stars = data->getLevelStar(level);
        if (stars > 0) {
            star->loadTexture("res/Map/star" + std::to_string(stars) + ".png");
            star->setVisible(true);
        }
    }
    if (level == data->topLevel) {
        btn->runAction(qz::RepeatForever::create(
            qz::Sequence::create(qz::ScaleTo::create(kPulseTime, baseScale * kPulseScale),
                                 qz::ScaleTo::create(kPulseTime, baseScale))));
    }
}

int LevelButton::getLevel() const {
    return btn != nullptr ? btn->getTag() : -1;
}

void LevelButton::setListener(qz::Widget::ClickCallback callback) {
    if (btn != nullptr) {
        btn->addClickEventListener(std::move(callback));
    }
}

float LevelButton::reach() const {
    // Uses baseScale, not the current scale, so the pulse does not change the result: a height of
    // 100 at base scale 1 gives 100 * 1.2 / 2 = 60.
    return btn != nullptr ? btn->getContentSize().height * baseScale * kPulseScale / 2.f : 0.f;
}
