/*
 * Fills the bar above the board from a level and keeps it current during play. initWithLevel loads
 * the layout, looks up the labels, score bar and star marks, and makes two sets of target nodes:
 * one for the bar, kept in targetNodes for later updates, and one for the intro panel handed to
 * the game scene. After that the update methods copy new numbers into those widgets. Widgets the
 * layout lacks stay null, and the updaters test for that, so a partial layout shows less instead
 * of failing.
 */
#include "scene/TargetBar.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "dialog/GameWinDialog.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Spawn.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "scene/GamePlayScene.h"
#include "scene/TargetNode.h"

namespace {

constexpr const char* kLayout = "res/GameTop.csb";
constexpr const char* kLitStar = "res/ui/Game/star_small.png";
constexpr float kTargetY = -10.f;
constexpr float kTargetPitch = 52.f;
constexpr float kIntroSpread = 1.8f;
constexpr float kIntroScale = 1.5f;
// The bar's pitch of 52 times the spread of 1.8. It has to follow when either of those changes.
constexpr float kIntroPitch = 93.6f;
constexpr int kTargetZ = 2;
// The board's z: added after the board, the panel is drawn over it but under the bottom bar, so
// that it rises from behind the booster buttons instead of bouncing over them.
constexpr int kIntroPanelZ = 2;
// The score's column at the right of the bar; a longer score is narrowed to it.
constexpr float kScoreWidth = 170.f;
constexpr float kStarStartScale = 5.f;
constexpr float kStarStartRotation = 840.f;
constexpr float kStarSettleTime = 0.5f;

// How the targets of a level with n of them spread over the bar.
struct TargetRow {
    int startX;
    float gap;
    float scale;
};

// Targets stand gap + kTargetPitch apart, and startX is the centre of the first. With three
// targets and a width of 0 the row starts at -72 and steps by 72, giving -72, 0 and 72 around the
// middle. A lone target takes the default case and sits on the middle itself.
TargetRow targetRowFor(int count, float width) {
    const float middle = width / 2.f;
    switch (count) {
        case 2:
            return {static_cast<int>(middle - 42.f), 40.f, 0.9f};
        case 3:
            return {static_cast<int>(middle - 72.f), 20.f, 0.6f};
        case 4:
            return {static_cast<int>(middle - 92.f), 6.f, 0.5f};
        default:
            return {static_cast<int>(middle), 0.f, 0.9f};
    }
}

void setText(qz::Text* label, const std::string& text) {
    if (label != nullptr) {
        label->setString(text);
    }
}

}  // namespace

TargetBar::TargetBar() = default;

TargetBar::~TargetBar() = default;

bool TargetBar::initWithLevel(Level* shownLevel) {
    Layer::init();
    level = shownLevel;
    qz::Node* root = qz::LayoutLoader::createNode(kLayout);
    // Still reported as success: the bar stays empty, its widget pointers stay null and later
    // updates pass over them.
    if (root == nullptr || level == nullptr) {
        return true;
    }
    addChild(root);
    setText(qz::Widget::seekByName<qz::Text>(root, "lbl_modetitle"),
            level->isMoveLimited ? "MOVE" : "TIME");
    stepLabel = qz::Widget::seekByName<qz::Text>(root, "lbl_step");

    // Capped because targetNodes holds kMaxTargets entries and is written by this index.
    const int count = std::min(level->targetCount, Level::kMaxTargets);
    qz::Node* holder = qz::Widget::seekByName(root, "nd_target");
    const TargetRow row =
        targetRowFor(count, holder != nullptr ? holder->getContentSize().width : 0.f);
    if (holder != nullptr) {
        holder->setAnchorPoint(qz::Vec2(0.5f, 0.5f));
        float x = static_cast<float>(row.startX);
        for (int i = 0; i < count; ++i) {
            TargetNode* node = TargetNode::createNode(level->initialTargets[i]);
            node->resetState();
            node->setName("target_" + std::to_string(i));
            node->setScale(row.scale);
            node->setPosition(x, kTargetY);
            holder->addChild(node, kTargetZ);
            x += row.gap + kTargetPitch;
            targetNodes[i] = node;
            // Worked out once, from where the holder stands during init; nothing here refreshes it
            // if the bar is moved later.
            level->targetPositions[i] = holder->convertToWorldSpace(node->getPosition());
        }
    }

    if (qz::Node* panel = root->getChildByName("ig_target_start")) {
        // Leaving the root drops the root's reference, so one is held across the move. The release
        // at the end of the block gives it back, after the game scene has taken its own.
        panel->retain();
        panel->removeFromParent();
        const qz::Size size = panel->getContentSize();
        panel->setPositionY(-size.height / 2.f);
        // The intro row is the bar's row stretched by 1.8. Three targets in a holder of width 0
        // start at -129 (-129.6 cut to an int) and step by 36 + 93.6 = 129.6, which puts them at
        // -129, 0.6 and 130.2 from the panel's middle.
        const int introX = static_cast<int>(row.startX * kIntroSpread);
        const int introGap = static_cast<int>(row.gap * kIntroSpread);
        for (int i = 0; i < count; ++i) {
            TargetNode* node = TargetNode::createNode(level->initialTargets[i]);
            node->resetState();
            node->setScale(row.scale * kIntroScale);
            node->setPosition(introX + i * (introGap + kIntroPitch) + size.width / 2.f,
                              kTargetY + size.height / 2.f);
            panel->addChild(node, kTargetZ);
        }
        if (GamePlayScene::_instance != nullptr) {
            GamePlayScene::_instance->addChild(panel, kIntroPanelZ);
        } else {
            std::fprintf(stderr,
                         "TargetBar: no game scene to take the intro panel \"%s\"; build the bar "
                         "from GamePlayScene so the intro can run\n",
                         panel->getName().c_str());
        }
        panel->release();
    }

    qz::Node* progress = qz::Widget::seekByName(root, "pro_panel");
    if (progress != nullptr) {
        scoreBar = qz::Widget::seekByName<qz::LoadingBar>(progress, "loadingbar_score");
        for (int j = 0; j < Level::kStarCount; ++j) {
            // The layout counts its stars from 1, the arrays from 0.
            starMarks[j] =
                qz::Widget::seekByName<qz::ImageView>(progress, "star" + std::to_string(j + 1));
        }
    }
    if (scoreBar != nullptr) {
        scoreBar->setPercent(0.f);
    }
    std::fill(std::begin(starReached), std::end(starReached), false);
    scoreLabel = qz::Widget::seekByName<qz::Text>(root, "lbl_score");
    setText(scoreLabel, "0");
    updateMoveTime();
    return true;
}

// movesLeft serves both kinds of level: it is a count of moves when isMoveLimited is set and
// seconds otherwise, so this choice decides how the number is written.
void TargetBar::updateMoveTime() {
    if (level == nullptr) {
        return;
    }
    if (level->isMoveLimited) {
        updateMove();
    } else {
        updateTime();
    }
}

void TargetBar::updateMove() {
    if (level != nullptr) {
        setText(stepLabel, std::to_string(level->movesLeft));
    }
}

void TargetBar::updateTime() {
    if (level == nullptr) {
        return;
    }
    setText(stepLabel, clockText(level->movesLeft));
}

std::string TargetBar::clockText(int seconds) {
    char text[32];
    // Seconds are padded to two digits and minutes are not capped: 65 gives "1:05" and 3600 gives
    // "60:00".
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

void TargetBar::updateTarget(int index, int remaining) {
    // Slots past the level's own target count are null, so an index within the array may still
    // have no node.
    if (index >= 0 && index < Level::kMaxTargets && targetNodes[index] != nullptr) {
        targetNodes[index]->updateTarget(remaining);
    }
}

void TargetBar::updateScore(int score) {
    setText(scoreLabel, GameWinDialog::formatThousands(score));
    if (scoreLabel != nullptr) {
        const float width = scoreLabel->getContentSize().width;
        // The content size does not include the scale, so an earlier narrowing does not affect the
        // measurement. A label 200 wide is scaled to 0.85, and a shorter score later returns to 1.
        scoreLabel->setScale(width > kScoreWidth ? kScoreWidth / width : 1.f);
    }
    if (level == nullptr || scoreBar == nullptr) {
        return;
    }
    // The fill is measured between the marks, so with one missing the bar and stars are left as
    // they are.
    for (const qz::ImageView* mark : starMarks) {
        if (mark == nullptr) {
            return;
        }
    }
    const float width = scoreBar->getContentSize().width;
    float p[Level::kStarCount];
    float t[Level::kStarCount];
    for (int j = 0; j < Level::kStarCount; ++j) {
        // Marks become fractions of the bar's width, so that reaching a star's score brings the
        // fill exactly to its mark.
        p[j] = starMarks[j]->getPositionX() / width;
        t[j] = static_cast<float>(level->starScores[j]);
    }
    const float s = static_cast<float>(score);
    int lit = -1;
    float fill = 0.f;
    // Between two marks the fill runs in a straight line. With marks at 0.25 and 0.5 for scores
    // 1000 and 2000, a score of 1500 fills 0.25 + 0.25 * 0.5 = 0.375. A middle branch is entered
    // only when its two thresholds differ, so its divisor is above zero.
    if (s < t[0]) {
        fill = p[0] * s / t[0];
    } else if (s < t[1]) {
        lit = 0;
        fill = p[0] + (p[1] - p[0]) * (s - t[0]) / (t[1] - t[0]);
    } else if (s < t[2]) {
        lit = 1;
        fill = p[1] + (p[2] - p[1]) * (s - t[1]) / (t[2] - t[1]);
    } else {
        lit = 2;
        // Past the last mark the bar keeps the rate it had up to it.
        const float full =
            static_cast<float>(static_cast<int>(t[2] * width / starMarks[2]->getPositionX()));
        // With the bar 400 wide and the last mark at 300 for 3000 points, full is 4000 and a score
        // of 3500 fills 0.75 + 0.25 * 0.5 = 0.875. A mark at the very end leaves full no greater
        // than the threshold, and the bar is simply full.
        fill = full > t[2] ? std::min(1.f, p[2] + (1.f - p[2]) * (s - t[2]) / (full - t[2])) : 1.f;
    }
    // A score that jumps past several thresholds at once lights every mark it passed.
    for (int j = 0; j <= lit; ++j) {
        // The flag is not cleared here, so each star plays its effect once and stays lit even if a
        // lower score follows.
        if (!starReached[j]) {
            starReached[j] = true;
            starMarks[j]->loadTexture(kLitStar);
            runStarEffect(starMarks[j]);
        }
    }
    scoreBar->setPercent(fill * 100.f);
}

void TargetBar::runStarEffect(qz::ImageView* image) {
    if (image == nullptr) {
        return;
    }
    // Read before it is overwritten, since this is the size the star settles back to. A second run
    // during the effect would pick up a half-shrunk value; updateScore's flags prevent that.
    const float scale = image->getScale();
    image->setScale(kStarStartScale);
    image->setRotation(kStarStartRotation);
    image->runAction(qz::Spawn::create(qz::ScaleTo::create(kStarSettleTime, scale),
                                       qz::RotateTo::create(kStarSettleTime, 0.f)));
}
