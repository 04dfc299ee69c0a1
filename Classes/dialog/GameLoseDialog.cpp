/*
 * Fills the window of a lost level and hands the player's choice back through two callbacks. The
 * constructor stops early when the layout or a required widget is missing; the setters write to
 * their labels without a null test, so they need a complete layout.
 */
#include "dialog/GameLoseDialog.h"

#include <cstdio>

#include "dialog/GameWinDialog.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kLayout = "res/GameLoseDlg.csb";

}  // namespace

GameLoseDialog::GameLoseDialog() {
    initWithMask(true, kDialogMask);
    qz::Node* rootNode = addLayout(kLayout);
    if (rootNode == nullptr) {
        return;
    }
    closeButton = requireWidget<qz::Button>(rootNode, "btn_close");
    playButton = requireWidget<qz::Button>(rootNode, "btn_play");
    levelLabel =
        requireWidget<qz::Text>(requireWidget<qz::Node>(rootNode, "ig_title"), "lbl_level");
    scoreLabel = requireWidget<qz::Text>(rootNode, "lbl_score");
    if (!hasLayout()) {
        return;
    }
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
    // The callback is a member of this dialog, so the dialog has to outlive the call: retain()
    // holds it until then, and autorelease() gives that reference back later.
    if (callback) {
        callback();
    }
    autorelease();
}
