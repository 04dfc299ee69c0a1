#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Types.h"

namespace qz {

class Node;

// The keyframes of one node of a layout animation, found by its tag. Numbers are tweened
// linearly between keyframes and held before the first and after the last; visibility switches
// at its keyframes. A property without keyframes is left alone.
class TimelineTrack {
  public:
    explicit TimelineTrack(int tag) : _tag(tag) {}

    int getTag() const { return _tag; }

    // Keyframes may come in any order; a frame given twice keeps the later value.
    void addPosition(int frame, const Vec2& position);
    void addScale(int frame, float scaleX, float scaleY);
    void addRotation(int frame, float degrees);
    void addOpacity(int frame, uint8_t opacity);
    void addVisible(int frame, bool visible);

    // The last frame that holds a keyframe, 0 for an empty track.
    int getLastFrame() const;
    void apply(Node* node, int frame) const;

  private:
    template <class T>
    struct Key {
        int frame;
        T value;
    };
    template <class T>
    static void insert(std::vector<Key<T>>& keys, int frame, const T& value);
    template <class T>
    static T sample(const std::vector<Key<T>>& keys, int frame);

    int _tag;
    std::vector<Key<Vec2>> _positions;
    std::vector<Key<Vec2>> _scales;
    std::vector<Key<float>> _rotations;
    std::vector<Key<float>> _opacities;
    std::vector<Key<bool>> _visibility;
};

}  // namespace qz
