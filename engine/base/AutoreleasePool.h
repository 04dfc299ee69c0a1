#pragma once

#include <vector>

namespace qz {

class Ref;

// Objects handed over with Ref::autorelease() lose that reference at the end of the frame.
class AutoreleasePool {
  public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    // Releases everything added since the last clear, including objects added while clearing.
    void clear();

  private:
    AutoreleasePool() = default;

    std::vector<Ref*> _objects;
    std::vector<Ref*> _spare;
};

}  // namespace qz
