/*
 * Runs the countdown of a candy: initWithType prepares the label and the warning particles,
 * setTime sets the number and its text, and decTime counts down, showing the warning and finally
 * the burst. initWithType leaves the time as it was, so setTime has to follow it to start a new
 * countdown.
 */
#include "board/TimebombCandySprite.h"

#include <string>

#include "board/Board.h"
#include "effects/SpawnManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystemQuad.h"

namespace {
constexpr const char* kTimeFont = "res/fonts/fnt_bomb.fnt";
constexpr const char* kWarningParticles = "res/particle/daojishi.plist";
constexpr float kTimeScale = 0.6f;
constexpr float kWarningScale = 0.8f;
constexpr const char* kBurstLayout = "res/TimeBomb.csb";
constexpr int kWarningFrom = 1;
constexpr int kWarningTo = 4;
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
    // A reused sprite may still show the warning of its last countdown.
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

bool TimebombCandySprite::decTime() {
    setTime(time - 1);
    // Going from 5 to 4 turns the warning on, and it stays on until the next initWithType.
    if (time >= kWarningFrom && time <= kWarningTo && warningParticle != nullptr) {
        warningParticle->setVisible(true);
    }
    // Only the step from 1 to 0 adds the burst; a further call goes below 0 and still returns
    // false, without a second one.
    if (time == 0) {
        if (qz::Node* burst = board->spawnManager->spawnCSNode(kBurstLayout)) {
            burst->setPosition(
                qz::Vec2(board->candySize.width * 0.5f, board->candySize.height * 0.5f));
            addChild(burst);
        }
    }
    return time > 0;
}

bool TimebombCandySprite::isTimeOver() {
    return time <= 0;
}
