#pragma once

#include "engine/ui/Widget.h"

namespace qz {

class ScrollViewDelegate;

// A vertical scrolling view, anchored at its bottom-left corner. Its content size is the view;
// children added to it go into an inner container that is dragged, keeps moving for a while after
// release, and springs back when pulled past an end. The container's y is 0 when its bottom meets
// the view's bottom and view height - inner height when its top meets the view's top.
class ScrollView : public Widget {
  public:
    enum class Direction { VERTICAL };

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    // Not retained.
    void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return _delegate; }
    // Children and touches only show inside the view.
    void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    bool isClippingEnabled() const { return _clippingEnabled; }
    // Without bounce the container stops at the ends.
    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }

    // The view size; the inner container grows to cover it.
    void setContentSize(const Size& size) override;
    // At least the view size.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    Widget* getInnerContainer() const { return _inner; }
    // Placed as given, even past an end; the delegate is told.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;
    // 0 shows the top of the content, 100 its bottom.
    void jumpToPercentVertical(float percent);
    // Drag, inertia or bounce under way.
    bool isScrolling() const { return _dragging || _moving; }
    void stopScrolling();

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    void onEnter() override;
    // With clipping, the children show only inside the view rectangle.
    void visit(Renderer* renderer, const AffineTransform& parentToWorld) override;

  protected:
    ScrollView() = default;

    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void copyClonedWidgetChildren(const Widget* model) override;
    bool clipsChildren() const override { return _clippingEnabled; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

  private:
    void beginDrag(Touch* touch);
    void dragTo(Touch* touch);
    void endDrag();
    void tick(float dt);
    // The lowest and highest container y.
    float minY() const;
    float maxY() const { return 0.f; }
    // How far the container is beyond an end: below 0 under the lowest y, above 0 over the highest.
    float overshoot() const;
    void moveContainerY(float y);

    Direction _direction = Direction::VERTICAL;
    ScrollViewDelegate* _delegate = nullptr;
    Widget* _inner = nullptr;
    bool _clippingEnabled = true;
    bool _bounceEnabled = true;

    bool _dragging = false;
    bool _moving = false;
    // The touch being followed, so a second finger does not also drag.
    int _touchId = -1;
    Vec2 _dragStart;
    float _velocity = 0.f;
    // Recent drag steps, for the release speed.
    float _recentDistance = 0.f;
    float _recentTime = 0.f;
    float _clock = 0.f;
    float _lastMoveTime = 0.f;
};

}  // namespace qz
