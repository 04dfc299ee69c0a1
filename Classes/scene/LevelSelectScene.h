#pragma once

#include "core/List.h"
#include "engine/base/Types.h"
#include "engine/core/EventKeyboard.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace qz {
class Event;
class ImageView;
class Ref;
class Scene;
class ScrollView;
class Sprite;
class Text;
}  // namespace qz

class BgSegment;
class LevelManager;

// The scrolling level map: a start piece and four recycled segments of level buttons, the lock or
// "coming soon" cloud above the open block, the bobbing level indicator, drifting clouds, the
// gold count and the settings button. Tapping an open level opens its entry dialog.
class LevelSelectScene : public qz::Layer, public qz::ScrollViewDelegate {
  public:
    // The live map; the game scene, the shop and the level buttons reach it here.
    static LevelSelectScene* _instance;

    static qz::Scene* createScene();
    LevelSelectScene();
    ~LevelSelectScene() override;

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    // Back or backspace: the title screen.
    void onKeyReleased(qz::EventKeyboard::KeyCode key, qz::Event* event);

    void refresh(bool force);
    // Scrolls at once so that the level lies 400 units above the bottom of the view.
    void gotoLevel(int level);
    void moveHeaderTo(int level, int animate);
    // Measured from the top of the start piece; segmentIndex receives the place in `segments`
    // of the segment holding the level's button.
    float getOffsetForLevel(int level, int& segmentIndex);
    qz::Vec2 getPositionForLevel(int level, int& segmentIndex);
    void onSelectLevel(qz::Ref* sender);
    // The level of the locked button under a point of the view, or 0.
    int lockedLevelAt(const qz::Vec2& point) const;
    // "Finish level N first" over the locked button, naming the level that opens the next.
    void explainLockedLevel(const qz::Vec2& at);
    void showSettingDlg();
    void cloud_thread(float dt);
    void scrollViewDidScroll(qz::ScrollView* view) override;

    // The gold count as "%d".
    void setGoldLabel();
    // Every time the map comes to the front: asks for a rating past level 20, at most weekly,
    // until the player accepts.
    void showRatePrompt();

    LevelManager* levelManager = nullptr;
    qz::ScrollView* scrollView = nullptr;
    // Owned, bottom to top.
    List<BgSegment*> segments;
    qz::ImageView* mapLock = nullptr;
    float recycleMark = 0.f;
    float cycleHeight = 0.f;
    int levelsPerCycle = 0;
    float startPieceHeight = 0.f;
    qz::Sprite* header = nullptr;
    List<qz::Node*> clouds;
    float cloudTimer = 0.f;
    qz::Text* goldLabel = nullptr;

  private:
    bool listeningToKeys = false;
};
