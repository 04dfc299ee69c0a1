#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace qz {

class NodeLoader;

// The loaders an animation-file reader may use, by the class name the file gives a node.
class NodeLoaderLibrary : public Ref {
  public:
    // Autoreleased, with loaders for "Node", "Layer", "Sprite", "LabelBMFont" and
    // "ParticleSystem".
    static NodeLoaderLibrary* newDefaultNodeLoaderLibrary();
    static NodeLoaderLibrary* create();
    ~NodeLoaderLibrary() override;

    // Retains the loader; a name registered before is taken over.
    void registerNodeLoader(const std::string& className, NodeLoader* loader);
    NodeLoader* getNodeLoader(const std::string& className) const;

  private:
    NodeLoaderLibrary() = default;

    std::map<std::string, NodeLoader*> _loaders;
};

}  // namespace qz
