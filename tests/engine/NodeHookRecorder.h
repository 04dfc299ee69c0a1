/*
 * Overrides the lifecycle hooks to log each call before passing it on to Base. Logging first puts
 * a parent's entry ahead of those its children add while Base runs.
 */
#pragma once

#include <string>
#include <vector>

namespace qz {

// A node (or scene) that writes "<name>.<hook>" to a shared log for every lifecycle hook.
template <typename Base>
class NodeHookRecorder : public Base {
  public:
    // The log is set before the node is handed out, since the hooks write to it as soon as the
    // node joins a running scene.
    static NodeHookRecorder* create(const std::string& name, std::vector<std::string>* log) {
        auto* node = new NodeHookRecorder();
        node->init();
        node->setName(name);
        node->_log = log;
        node->autorelease();
        return node;
    }

    void onEnter() override {
        _log->push_back(this->getName() + ".enter");
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        _log->push_back(this->getName() + ".entered");
        Base::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        _log->push_back(this->getName() + ".leaving");
        Base::onExitTransitionDidStart();
    }
    void onExit() override {
        _log->push_back(this->getName() + ".exit");
        Base::onExit();
    }
    void cleanup() override {
        _log->push_back(this->getName() + ".cleanup");
        Base::cleanup();
    }

  private:
    // Not owned; it has to outlive the node's last hook.
    std::vector<std::string>* _log = nullptr;
};

}  // namespace qz
