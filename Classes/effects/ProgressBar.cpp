#include "effects/ProgressBar.h"

#include "engine/scene/ProgressTimer.h"

ProgressBar::ProgressBar(const std::string& backgroundFile, const std::string& barFile) {
    // A missing background is reported by the texture cache and leaves an empty sprite.
    initWithFile(backgroundFile);
    qz::Sprite* picture = qz::Sprite::create(barFile);
    bar = qz::ProgressTimer::create(picture != nullptr ? picture : qz::Sprite::create());
    if (bar == nullptr) {
        return;
    }
    bar->setType(qz::ProgressTimer::Type::BAR);
    bar->setMidpoint(qz::Vec2(1.f, 0.5f));
    bar->setBarChangeRate(qz::Vec2(1.f, 0.f));
    const qz::Size& size = getContentSize();
    bar->setPosition(size.width / 2.f, size.height / 2.f);
    addChild(bar);
}
