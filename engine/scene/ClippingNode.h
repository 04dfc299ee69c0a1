#pragma once

#include "engine/scene/Node.h"

namespace qz {

// Shows its children only where its stencil node draws. The stencil is drawn in the clipping
// node's own space and lives (enter, exit, cleanup) with the clipping node.
class ClippingNode : public Node {
  public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    bool init() override;
    bool init(Node* stencil);

    // Without a stencil the children are drawn unclipped.
    void setStencil(Node* stencil);
    Node* getStencil() const { return _stencil; }
    // 1 (the default): the stencil's whole quads clip; below 1 only its pixels whose alpha is
    // above the threshold do.
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    float getAlphaThreshold() const { return _alphaThreshold; }

    void visit(Renderer* renderer, const AffineTransform& parentToWorld) override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

  protected:
    ClippingNode() = default;

  private:
    Node* _stencil = nullptr;
    float _alphaThreshold = 1.f;
};

}  // namespace qz
