#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "engine/core/EventKeyboard.h"
#include "engine/scene/Layer.h"

namespace qz {
class Event;
class FiniteTimeAction;
class LayerColor;
class Touch;
}  // namespace qz

class PopupHost;

// A modal dialog: it dims what lies beneath, takes every touch its widgets leave and every key
// release, closes on the back key, and tells its owner once it has left the scene.
class Popup : public qz::Layer {
  public:
    // Mask hidden, black at alpha 180.
    static Popup* create();
    static Popup* createWithMask(bool maskShown, const qz::Color4B& maskColour);
    bool initWithMask(bool maskShown, const qz::Color4B& maskColour);

    // A null action takes the hook's, and a null hook result shows at once.
    void show(qz::Node* parent, int zOrder, qz::FiniteTimeAction* action = nullptr);
    // The popup leaves its parent when the action has run, then onClose runs.
    void close(qz::FiniteTimeAction* action = nullptr);

    virtual void onShow();
    virtual void onClose();
    virtual void onBeforeShow();
    virtual qz::FiniteTimeAction* getDefaultShowAction();
    virtual qz::FiniteTimeAction* getDefaultCloseAction();

    // The nearest PopupHost above hears that the popup covers it, and that it has gone.
    void onEnter() override;
    void onExit() override;
    // Makes the popup modal as soon as it is in a running scene.
    void onEnterTransitionDidFinish() override;
    virtual bool onTouchBegan(qz::Touch* touch, qz::Event* event);
    virtual void onKeyReleased(qz::EventKeyboard::KeyCode key, qz::Event* event);

    // False when its layout could not be built: such a dialog has nothing to show or tap, and
    // its owner does without it.
    bool hasLayout() const { return layoutBuilt; }

    qz::LayerColor* maskLayer = nullptr;
    std::function<void()> closeCallback;

  protected:
    Popup() = default;

    // Every dialog's mask: black at alpha 180.
    static const qz::Color4B kDialogMask;
    // Builds a layout file and adds it; its node "rootNode", or null when the file cannot be
    // built or has none.
    qz::Node* addLayout(const char* file);
    // The child `name` of `parent` as a T. When the layout lacks it, or has it as another kind
    // of widget, the dialog has no layout and the file is reported once.
    template <class T>
    T* requireWidget(qz::Node* parent, const std::string& name) {
        T* widget = parent != nullptr ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
        if (widget == nullptr) {
            reportMissingWidget(name);
        }
        return widget;
    }

  private:
    void reportMissingWidget(const std::string& name);

    bool layoutBuilt = false;
    std::string layoutFile;
    // The host told of this popup while it is in the scene.
    PopupHost* coveredHost = nullptr;
};
