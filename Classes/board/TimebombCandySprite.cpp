#include "board/TimebombCandySprite.h"

#include <string>

#include "scene/Label.h"
#include "scene/ParticleSystemQuad.h"

namespace {
constexpr const char* kTimeFont = "res/fonts/fnt_bomb.fnt";
constexpr const char* kWarningParticles = "res/particle/daojishi.plist";
constexpr float kTimeScale = 0.6f;
constexpr float kWarningScale = 0.8f;
}  // namespace

bool TimebombCandySprite::initWithType(CandyAndTargetID candyType, Board* owner) {
    if (!ColorCandySprite::initWithType(candyType, owner)) {
        return false;
    }
    const qz::Vec2 centre(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    if (timeLabel == nullptr) {
        timeLabel = qz::Label::createWithBMFont(kTimeFont, std::to_string(time),
                                                qz::TextHAlignment::CENTER, 0, qz::Vec2::ZERO);
        if (timeLabel != nullptr) {
            timeLabel->setScale(kTimeScale);
            timeLabel->setColor(qz::Color3B::WHITE);
            timeLabel->setPosition(centre);
            addChild(timeLabel);
        }
    }
    if (warningParticle == nullptr) {
        warningParticle = qz::ParticleSystemQuad::create(kWarningParticles);
        if (warningParticle != nullptr) {
            warningParticle->setPosition(centre);
            warningParticle->setScale(kWarningScale);
            addChild(warningParticle, -1);
        }
    }
    if (warningParticle != nullptr) {
        warningParticle->setVisible(false);
    }
    return true;
}

void TimebombCandySprite::setTime(int t) {
    time = t;
    if (timeLabel != nullptr) {
        timeLabel->setString(std::to_string(time));
    }
}
