#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/SkeletonAnimationData.h"

namespace qz {

class Sprite;

// A stand-in for a skeletal animation: named animations move sprite parts by keyframes. One
// track (0) plays at a time; the node's origin is the skeleton's origin.
class SkeletonAnimation : public Node {
  public:
    // loopCount is 1 for an animation played once; a looping one counts its loops from 1.
    using CompleteListener = std::function<void(int trackIndex, int loopCount)>;

    // Null, with a line on stderr, when either file is missing or malformed.
    static SkeletonAnimation* createWithJsonFile(const std::string& jsonFile,
                                                 const std::string& atlasFile, float scale = 1.f);
    ~SkeletonAnimation() override;
    bool initWithJsonFile(const std::string& jsonFile, const std::string& atlasFile, float scale);

    // Starts the animation at once. An unknown name or another track than 0 is reported on
    // stderr and leaves nothing playing; the result says whether it plays.
    bool setAnimation(int trackIndex, const std::string& name, bool loop);
    // Plays after the current animation completes, or at once when nothing plays.
    bool addAnimation(int trackIndex, const std::string& name, bool loop);
    void clearTracks();
    // Null when the skeleton has no animation of that name.
    const SkeletonClip* findAnimation(const std::string& name) const;
    // The playing animation's name, "" when none plays.
    std::string getCurrentAnimationName() const;
    void setCompleteListener(CompleteListener listener) { _completeListener = std::move(listener); }

    void update(float dt) override;

  protected:
    SkeletonAnimation() = default;

  private:
    struct Entry {
        const SkeletonClip* clip = nullptr;
        bool loop = false;
    };

    const SkeletonClip* clipOrReport(int trackIndex, const std::string& name) const;
    void start(const Entry& entry);
    void applyPose(float time);
    // False when the listener destroyed this node or started another animation.
    bool notifyComplete(int loopCount);

    std::shared_ptr<const SkeletonAnimationData> _data;
    std::vector<Sprite*> _parts;
    float _scale = 1.f;
    Entry _current;
    std::deque<Entry> _queue;
    float _time = 0.f;
    int _loopCount = 0;
    unsigned _generation = 0;
    CompleteListener _completeListener;
};

}  // namespace qz
