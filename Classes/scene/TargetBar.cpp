#include "scene/TargetBar.h"

#include "scene/TargetNode.h"

TargetBar::TargetBar() = default;

TargetBar::~TargetBar() = default;

bool TargetBar::initWithLevel(Level* shownLevel) {
    Layer::init();
    level = shownLevel;
    return true;
}

void TargetBar::updateMoveTime() {}

void TargetBar::updateMove() {}

void TargetBar::updateTime() {}

void TargetBar::updateTarget(int, int) {}

void TargetBar::updateScore(int) {}

void TargetBar::runStarEffect(qz::ImageView*) {}
