#include "dialog/GameLoseDialog.h"

#include <cstdio>

#include "dialog/GameWinDialog.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {

constexpr const char* kLayout = "res/GameLoseDlg.csb";

}  // namespace

GameLoseDialog::GameLoseDialog() {
    initWithMask(true, kDialogMask);
    qz::Node* rootNode = addLayout(kLayout);
    if (rootNode == nullptr) {
        return;
    }
    closeButton = dynamic_cast<qz::Button*>(rootNode->getChildByName("btn_close"));
    playButton = dynamic_cast<qz::Button*>(rootNode->getChildByName("btn_play"));
    levelLabel =
        dynamic_cast<qz::Text*>(rootNode->getChildByName("ig_title")->getChildByName("lbl_level"));
    scoreLabel = dynamic_cast<qz::Text*>(rootNode->getChildByName("lbl_score"));
    closeButton->addClickEventListener([this](qz::Ref*) { leaveThen(closeClicked); });
    playButton->addClickEventListener([this](qz::Ref*) { leaveThen(playClicked); });
}

GameLoseDialog::~GameLoseDialog() = default;

void GameLoseDialog::setLevel(int level) {
    char text[32];
    std::snprintf(text, sizeof text, "Level %d", level);
    levelLabel->setString(text);
}

void GameLoseDialog::setScore(int score) {
    scoreLabel->setString(GameWinDialog::formatThousands(score));
}

void GameLoseDialog::leaveThen(const std::function<void()>& callback) {
    // Leaving the scene may drop the last reference while this handler still runs.
    retain();
    removeFromParent();
    if (callback) {
        callback();
    }
    autorelease();
}
