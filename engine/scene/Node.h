#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace qz {

class Action;
class EventDispatcher;
class Renderer;

class Node : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // Children stay sorted by local z-order, then by order of arrival.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return _children; }
    int getChildrenCount() const { return static_cast<int>(_children.size()); }
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    Node* getParent() const { return _parent; }
    // A re-ordered child counts as the latest arrival among its new z-order.
    virtual void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return _localZOrder; }

    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }
    // Retained until replaced or the node is destroyed.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return _userObject; }

    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y);
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x);
    void setPositionY(float y);
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    // Normalised: (0,0) is the bottom-left corner of the content, (1,1) the top-right.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    // When set, the position places the bottom-left corner, whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore) { _ignoreAnchorPointForPosition = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }
    virtual void setScale(float scale);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Clockwise, in degrees.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // Node-side points measured from the anchor point instead of the bottom-left corner.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    // Children then display parent's displayed opacity * own / 255.
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // Draws the subtree unless invisible: children with negative z, the node, then the rest.
    virtual void visit(Renderer* renderer, const AffineTransform& parentToWorld);
    // Draws the node alone; nodeToWorld maps its content space to design coordinates.
    virtual void draw(Renderer* renderer, const AffineTransform& nodeToWorld);
    // The displayed colour and opacity as one vertex colour.
    Color4B getDisplayedColor4B() const {
        return Color4B(_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity);
    }

    // Overrides call the base version; it propagates to the children.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return _running; }
    // Stops actions, schedules and event listeners, here and in every descendant.
    virtual void cleanup();

    // Actions of a node that is not running wait until it enters.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int getNumberOfRunningActions() const;

    // Calls update(dt) every frame; lower priorities run first.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    void schedule(const std::function<void(float)>& callback, float interval,
                  const std::string& key);
    // Runs after `delay`, then `repeat` more times every `interval` seconds.
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                  float delay, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay,
                      const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Pauses or resumes this node's actions, schedules and event listeners.
    void pause();
    void resume();
    bool isPaused() const { return _paused; }

    EventDispatcher* getEventDispatcher() const;

  protected:
    Node();

  private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    // What children multiply their own opacity and colour by.
    uint8_t opacityForChildren() const { return _cascadeOpacityEnabled ? _displayedOpacity : 255; }
    Color3B colorForChildren() const {
        return _cascadeColorEnabled ? _displayedColor : Color3B::WHITE;
    }
    bool pausedForNewWork() const { return _paused || !_running; }
    // Calls `fn` for each current child that is still a child when its turn comes.
    void forEachChild(const std::function<void(Node*)>& fn);

    Node* _parent = nullptr;
    std::vector<Node*> _children;
    int _localZOrder = 0;
    unsigned _orderOfArrival = 0;
    int _tag = INVALID_TAG;
    std::string _name;
    void* _userData = nullptr;
    Ref* _userObject = nullptr;

    Vec2 _position;
    Vec2 _anchorPoint;
    bool _ignoreAnchorPointForPosition = false;
    Size _contentSize;
    float _scaleX = 1.f;
    float _scaleY = 1.f;
    float _rotation = 0.f;

    bool _visible = true;
    uint8_t _realOpacity = 255;
    uint8_t _displayedOpacity = 255;
    bool _cascadeOpacityEnabled = false;
    Color3B _realColor;
    Color3B _displayedColor;
    bool _cascadeColorEnabled = false;

    bool _running = false;
    bool _transitionFinished = false;
    bool _paused = false;
};

}  // namespace qz
