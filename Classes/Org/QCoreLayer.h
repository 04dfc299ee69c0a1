#pragma once

#include "engine/ccb/CCBMemberVariableAssigner.h"
#include "engine/ccb/CCBSelectorResolver.h"
#include "engine/ccb/NodeLoaderListener.h"
#include "engine/scene/Layer.h"

namespace qz {
class Label;
}

// The layer class the animation files name as their root; it takes the file's label member.
class QCoreLayer : public qz::Layer,
                   public qz::CCBSelectorResolver,
                   public qz::CCBMemberVariableAssigner,
                   public qz::NodeLoaderListener {
  public:
    static QCoreLayer* create();
    ~QCoreLayer() override;

    bool init() override;
    // Plays the file's timeline again from its start, so a pooled effect animates every time.
    void onEnter() override;

    MenuHandler onResolveCCBCCMenuItemSelector(qz::Ref* target, const char* selectorName) override;
    ControlHandler onResolveCCBCCControlSelector(qz::Ref* target,
                                                 const char* selectorName) override;
    CallFuncHandler onResolveCCBCCCallFuncSelector(qz::Ref* target,
                                                   const char* selectorName) override;
    bool onAssignCCBMemberVariable(qz::Ref* target, const char* memberVariableName,
                                   qz::Node* node) override;
    void onNodeLoaded(qz::Node* node, qz::NodeLoader* nodeLoader) override;

    qz::Label* getCloNumLabel() const { return _lbCloNum; }

  protected:
    QCoreLayer() = default;

  private:
    qz::Label* _lbCloNum = nullptr;
};
