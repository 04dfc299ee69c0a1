#include "data/StoreProblemNotice.h"

#include "dialog/MessageDialog.h"
#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

namespace {

// Over the scene's own layer and any dialog already on it.
constexpr int kZOrder = 10;

}  // namespace

void StoreProblemNotice::watch() {
    qz::Director::getInstance()->addFrameEndListener([shown = false]() mutable {
        if (shown || !qz::UserDefault::getInstance()->hasFailedToSave()) {
            return;
        }
        qz::Scene* scene = qz::Director::getInstance()->getRunningScene();
        // A transition leaves with its scenes, and would take the message along.
        if (scene == nullptr || dynamic_cast<qz::TransitionScene*>(scene) != nullptr) {
            return;
        }
        shown = true;
        if (MessageDialog* message = MessageDialog::create()) {
            message->setTitle(kTitle);
            message->setMessage(kMessage);
            message->show(scene, kZOrder);
        }
    });
}
