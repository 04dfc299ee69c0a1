#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace qz {

// One pose of a part at a time in an animation; values between keys are interpolated linearly.
struct SkeletonKey {
    float time = 0.f;
    Vec2 position;
    float scaleX = 1.f;
    float scaleY = 1.f;
    float rotation = 0.f;
    float opacity = 255.f;
};

struct SkeletonTrack {
    int part = 0;
    Color3B color;
    std::vector<SkeletonKey> keys;
};

struct SkeletonClip {
    std::string name;
    float duration = 0.f;
    std::vector<SkeletonTrack> tracks;
};

struct SkeletonPart {
    std::string name;
    // A sprite-frame name in the atlas sheets, or an image file.
    std::string frame;
    bool blendAdditive = false;
    // Whether `frame` named an image file on the search paths when the skeleton was read.
    bool frameIsFile = false;
};

// A skeleton stand-in read from a ".json" animation file and its ".atlas" (format:
// SkeletonAnimationREADME.md).
struct SkeletonAnimationData {
    // The ".json" file it was read from, for messages.
    std::string jsonFile;
    Size size;
    std::vector<std::string> sheets;
    std::vector<SkeletonPart> parts;
    std::vector<SkeletonClip> clips;

    const SkeletonClip* findClip(const std::string& name) const;

    // False, with a line on stderr naming the file and the fault.
    static bool load(const std::string& jsonFile, const std::string& atlasFile,
                     SkeletonAnimationData* out);
    // Effects build the same skeletons over and over: each pair of files is read once and
    // shared until purgeCache() or until the search paths change. Null when load() fails.
    static std::shared_ptr<const SkeletonAnimationData> loadShared(const std::string& jsonFile,
                                                                   const std::string& atlasFile);
    static void purgeCache();
};

}  // namespace qz
