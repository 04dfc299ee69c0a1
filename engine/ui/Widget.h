#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace qz {

class EventListenerTouchOneByOne;
class Event;
class Touch;

// The base of every layout widget: touch handling through its own one-by-one listener, the
// enabled flag, the click callback, name lookups and deep copies. Opacity and colour
// cascade to children, as a dialog fading as a whole expects.
class Widget : public Node {
  public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using ClickCallback = std::function<void(Ref*)>;

    static Widget* create();
    bool init() override;

    // A widget that takes touches claims those inside its bounds; it starts off for plain
    // widgets and on for buttons and scroll views.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // A disabled widget ignores touches and shows its disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // On by default: a claimed touch does not reach what lies beneath.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    // On by default: loading a picture or text sizes the widget to it. A size given
    // explicitly (as a layout does) turns it off, and pictures are stretched to that size.
    void ignoreContentAdaptWithSize(bool ignore) { _ignoreContentAdaptWithSize = ignore; }
    bool isIgnoreContentAdaptWithSize() const { return _ignoreContentAdaptWithSize; }
    // Whether a touch that began here is over the widget and will click on release.
    bool isHighlighted() const { return _highlighted; }

    // Called on a release inside the widget of a touch that began inside it.
    void addClickEventListener(ClickCallback callback) { _clickCallback = std::move(callback); }

    // Inside the content rectangle, with the widget and all its ancestors visible and the point
    // inside every clipping scroll view above it.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // A scrolling parent has taken the touch over: this press ends without a click.
    void cancelPress();
    // Touches of child widgets pass through their ancestors so a scroll view can follow a drag
    // that started on a button.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    // A deep copy: the same kind of widget with its properties, callbacks and widget children.
    Widget* clone() const;

    // Depth-first search of root and its descendants; null when absent.
    static Node* seekByName(Node* root, const std::string& name);
    // The same search, for a node that is a T; null when absent or of another kind.
    template <class T>
    static T* seekByName(Node* root, const std::string& name) {
        return dynamic_cast<T*>(seekByName(root, name));
    }

    ~Widget() override;
    void onEnter() override;

  protected:
    Widget() = default;

    // Overridden by each kind so that clone() makes the right class.
    virtual Widget* createCloneInstance() const;
    virtual void copySpecialProperties(const Widget* model);
    // Adds copies of the model's widget children.
    virtual void copyClonedWidgetChildren(const Widget* model);
    // Channel by channel, as a vertex colour tints a picture.
    static Color4B tint(const Color4B& color, const Color4B& by);
    // Takes the size of freshly loaded content unless a size was fixed.
    void adaptSizeTo(const Size& size);
    // Whether touches on descendants count only inside this widget's bounds.
    virtual bool clipsChildren() const { return false; }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

  private:
    void registerTouchListener();
    void passToParent(TouchEventType type, Widget* sender, Touch* touch) const;
    void copyProperties(const Widget* model);

    bool _ignoreContentAdaptWithSize = true;
    bool _touchEnabled = false;
    bool _enabled = true;
    bool _swallowTouches = true;
    bool _highlighted = false;
    bool _pressCancelled = false;
    EventListenerTouchOneByOne* _touchListener = nullptr;
    ClickCallback _clickCallback;
};

}  // namespace qz
