#pragma once

#include "core/GameTypes.h"
#include "dialog/PopupHost.h"
#include "engine/core/EventKeyboard.h"
#include "engine/scene/Layer.h"

namespace qz {
class Event;
class Scene;
}  // namespace qz

class Board;
class BoosterNode;
class GameData;
class Level;
class LevelManager;
class Popup;
class SettingDialog;
class SpawnManager;
class TargetBar;

// The layer on which one level is played: background, target bar, board and booster bar, the
// intro, pause and resume, and the end of the level with its result dialog.
class GamePlayScene : public qz::Layer, public PopupHost {
  public:
    // The running game scene; the board, the target bar and the purchase dialog reach it here.
    static GamePlayScene* _instance;

    // Plays the level catalogue's current level.
    static qz::Scene* createScene();
    ~GamePlayScene() override;

    void createChilds();
    // The booster counts shown again from the progress store; negative stock shows as 0.
    void updateBoosterInfo();
    // Adds the back-key listener and flies the intro panel, after which play starts.
    void onEnterTransitionDidFinish() override;
    void startGame();
    // Notices the end of the level once the board has finished with it.
    void update(float dt) override;
    // Both do nothing when already in the state asked for, but a pause keeps a win first.
    void pauseGame(bool showDialog);
    void resumeGame();
    // Once the goals are met the win is the player's: stars, best score, the next level and the
    // gold of the stars reached so far go to the progress store. Called again as the score grows,
    // it pays only for new stars.
    void keepWin();
    // Play stands still while any dialog covers the scene, as while paused; the music plays on.
    void onPopupCovered() override;
    void onPopupUncovered() override;
    void onKeyReleased(qz::EventKeyboard::KeyCode key, qz::Event* event);
    // Null is ignored.
    void showPopup(Popup* popup);
    void showPauseDlg();
    void showResultDlg();
    void showSuccessDlg();
    // Back to the map.
    void endGame();
    // The catalogue's current level again, in a new scene.
    void restartGame();
    // Back to the map after the last level.
    void startNextLevel();

    // Owned, indexed by BoosterType.
    BoosterNode* boosterNodes[kBoosterKinds] = {};
    Level* level = nullptr;
    LevelManager* levelManager = nullptr;
    SpawnManager* spawnManager = nullptr;
    GameData* gameData = nullptr;
    Board* board = nullptr;
    TargetBar* targetBar = nullptr;
    // Retained; made on the first pause.
    SettingDialog* pauseDialog = nullptr;

  protected:
    GamePlayScene();

  private:
    void runIntro();
    // The pause without its music and dialog: the board and the clock stand still.
    void holdPlay();
    void releasePlay();
    // A tap during the level's end and bonus time runs them faster, the same play in less time.
    void hurryEnd();
    // Makes the pause dialog on the first pause; false when it cannot be built.
    bool makePauseDlg();
    int coveringDialogs = 0;
    // Play was stopped by a covering dialog, not by a pause.
    bool heldByDialog = false;
    // What the store held before this win, for the win dialog to read as a first or a better win.
    bool winKept = false;
    bool firstWin = false;
    int starsBeforeWin = 0;
    int paidStars = 0;
};
