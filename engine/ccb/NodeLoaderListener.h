#pragma once

namespace qz {

class Node;
class NodeLoader;

// Told when a node of an animation file has been built together with all its children.
class NodeLoaderListener {
  public:
    virtual ~NodeLoaderListener() = default;
    virtual void onNodeLoaded(Node* node, NodeLoader* nodeLoader) = 0;
};

}  // namespace qz
