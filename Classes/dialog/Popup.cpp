/*
 * Slides a dialog in from one window above, keeps it modal while it is in the scene and slides it
 * out again. show parks the popup, adds it to the parent and runs an action that ends in onShow;
 * close runs one that ends in removal and then onClose. onEnter and onExit tell the nearest
 * PopupHost, and the key and touch listeners are set up once the enter transition is over. Layout
 * loading shares one flag, layoutBuilt, which addLayout sets and the first missing widget clears.
 */
#include "dialog/Popup.h"

#include <cstdio>
#include <new>

#include "dialog/PopupHost.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseBounceIn.h"
#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/base/FinishCreate.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/platform/ContentReport.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/LayoutLoader.h"

namespace {

constexpr float kSlideTime = 0.15f;
constexpr float kMaskScale = 4.f;
constexpr int kMaskZOrder = -10000;
constexpr uint8_t kMaskAlpha = 180;

qz::Size windowSize() {
    return qz::Director::getInstance()->getVisibleSize();
}

}  // namespace

const qz::Color4B Popup::kDialogMask(0, 0, 0, kMaskAlpha);

Popup* Popup::create() {
    return createWithMask(false, kDialogMask);
}

qz::Node* Popup::addLayout(const char* file) {
    layoutFile = file;
    qz::Node* layout = qz::LayoutLoader::createNode(file);
    if (layout == nullptr) {
        return nullptr;
    }
    addChild(layout);
    // Set before rootNode is looked up, because reportMissingWidget does nothing while the flag is
    // false and a layout without that node would go unreported.
    layoutBuilt = true;
    return requireWidget<qz::Node>(layout, "rootNode");
}

void Popup::reportMissingWidget(const std::string& name) {
    // Only the first missing widget gets through: a lookup under a parent that was itself missing
    // fails as well, and would otherwise be reported a second time for the same file.
    if (!layoutBuilt) {
        return;
    }
    layoutBuilt = false;
    std::fprintf(stderr,
                 "Popup: \"%s\" has no widget \"%s\" of the kind the dialog needs; the dialog is "
                 "not shown. Fix the layout file\n",
                 layoutFile.c_str(), name.c_str());
    // Not built again, so not reported again.
    qz::ContentReport::unusable(layoutFile);
}

Popup* Popup::createWithMask(bool maskShown, const qz::Color4B& maskColour) {
    auto* popup = new (std::nothrow) Popup();
    return qz::finishCreate(popup, popup != nullptr && popup->initWithMask(maskShown, maskColour));
}

bool Popup::initWithMask(bool maskShown, const qz::Color4B& maskColour) {
    if (!qz::Layer::init()) {
        return false;
    }
    const qz::Size window = windowSize();
    maskLayer = qz::LayerColor::create(maskColour, window.width, window.height);
    // Scaled about its centre it covers the screen even while the popup is a window away.
    maskLayer->setPosition(qz::Vec2(window.width / 2.f, window.height / 2.f));
    maskLayer->setScale(kMaskScale);
    maskLayer->setVisible(maskShown);
    addChild(maskLayer, kMaskZOrder);
    return true;
}

void Popup::show(qz::Node* parent, int zOrder, qz::FiniteTimeAction* action) {
    // Runs before the popup joins the parent, so no frame shows it at its resting place ahead of
    // the slide.
    onBeforeShow();
    if (action == nullptr) {
        action = getDefaultShowAction();
    }
    if (action == nullptr) {
        action = qz::Show::create();
    }
    parent->addChild(this, zOrder);
    runAction(qz::Sequence::create(action, qz::CallFunc::create([this] { onShow(); })));
}

void Popup::close(qz::FiniteTimeAction* action) {
    if (action == nullptr) {
        action = getDefaultCloseAction();
    }
    if (action == nullptr) {
        action = qz::Hide::create();
    }
    // The running action holds the popup until this step has returned.
    runAction(qz::Sequence::create(action, qz::CallFunc::create([this] {
                                       // Leaving the tree comes first, so the host has heard
                                       // onPopupUncovered through onExit by the time closeCallback
                                       // runs.
                                       removeFromParent();
                                       onClose();
                                   })));
}

void Popup::onShow() {}

void Popup::onClose() {
    if (closeCallback) {
        closeCallback();
    }
}

void Popup::onBeforeShow() {
    // The default show action moves down by exactly this height and so ends at 0; change one and
    // the other has to follow.
    setPosition(qz::Vec2(0.f, windowSize().height));
}

qz::FiniteTimeAction* Popup::getDefaultShowAction() {
    return qz::EaseBounceIn::create(
        qz::MoveBy::create(kSlideTime, qz::Vec2(0.f, -windowSize().height)));
}

qz::FiniteTimeAction* Popup::getDefaultCloseAction() {
    return qz::EaseBounceOut::create(
        qz::MoveBy::create(kSlideTime, qz::Vec2(0.f, windowSize().height)));
}

void Popup::onEnter() {
    qz::Layer::onEnter();
    for (qz::Node* node = getParent(); node != nullptr && coveredHost == nullptr;
         node = node->getParent()) {
        coveredHost = dynamic_cast<PopupHost*>(node);
    }
    if (coveredHost != nullptr) {
        coveredHost->onPopupCovered();
    }
}

void Popup::onExit() {
    qz::Layer::onExit();
    // The field is cleared before the host is called, so the two calls stay matched and a later
    // onEnter searches for a host afresh.
    PopupHost* host = coveredHost;
    coveredHost = nullptr;
    if (host != nullptr) {
        host->onPopupUncovered();
    }
}

void Popup::onEnterTransitionDidFinish() {
    qz::Layer::onEnterTransitionDidFinish();
    auto* keys = qz::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](qz::EventKeyboard::KeyCode key, qz::Event* event) {
        onKeyReleased(key, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    auto* touches = qz::EventListenerTouchOneByOne::create();
    // Together with the true that onTouchBegan returns, this keeps a touch from the nodes below;
    // widgets inside the popup lie above it in the scene graph and are asked first.
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](qz::Touch* touch, qz::Event* event) {
        return onTouchBegan(touch, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
}

bool Popup::onTouchBegan(qz::Touch*, qz::Event*) {
    return true;
}

void Popup::onKeyReleased(qz::EventKeyboard::KeyCode key, qz::Event* event) {
    if (key == qz::EventKeyboard::KeyCode::KEY_BACK ||
        key == qz::EventKeyboard::KeyCode::KEY_BACKSPACE) {
        close(nullptr);
    }
    // Stopped for every key, so with two popups stacked one press of back closes just the upper
    // one.
    event->stopPropagation();
}
