#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace qz {

// One finger (or the mouse) from touch-down to release; locations are in design coordinates.
class Touch : public Ref {
  public:
    Touch(int id, const Vec2& location);

    int getID() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previousLocation; }
    Vec2 getStartLocation() const { return _startLocation; }
    // Movement since the previous location.
    Vec2 getDelta() const { return _location - _previousLocation; }
    void moveTo(const Vec2& location);

  private:
    int _id;
    Vec2 _startLocation;
    Vec2 _previousLocation;
    Vec2 _location;
};

}  // namespace qz
