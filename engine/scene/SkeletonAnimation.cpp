/*
 * Plays keyframed animations by moving one sprite per skeleton part. Loading fetches shared data
 * and builds the sprites in the data's order, so a track's part index also picks its sprite. Each
 * update advances the time, poses the sprites and reports completed runs to the listener, which
 * may change the animation or drop the node. The generation counter, raised whenever tracks are
 * cleared or started, tells the update that its state was replaced.
 */
#include "engine/scene/SkeletonAnimation.h"

#include <algorithm>
#include <iostream>
#include <new>
#include <utility>

#include "engine/base/FinishCreate.h"
#include "engine/core/Director.h"
#include "engine/platform/ContentReport.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace qz {

namespace {

float mix(float from, float to, float t) {
    return from + (to - from) * t;
}

// Blends the two keys around the time: with keys at 0 and 2 and time 0.5, t is 0.25, so x going
// from 10 to 30 gives 15. Before the first key or after the last, that key holds. The list must
// not be empty, which the file parser ensures.
SkeletonKey poseAt(const std::vector<SkeletonKey>& keys, float time) {
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= time) {
        ++i;
    }
    if (i + 1 >= keys.size() || time <= keys[i].time) {
        return keys[i];
    }
    const SkeletonKey& a = keys[i];
    const SkeletonKey& b = keys[i + 1];
    // The divisor is above zero: a.time is below the time here and b.time above it. Of several
    // keys with equal times the search settles on the last, which makes a sudden jump possible.
    const float t = (time - a.time) / (b.time - a.time);
    SkeletonKey k;
    k.time = time;
    k.position = Vec2(mix(a.position.x, b.position.x, t), mix(a.position.y, b.position.y, t));
    k.scaleX = mix(a.scaleX, b.scaleX, t);
    k.scaleY = mix(a.scaleY, b.scaleY, t);
    k.rotation = mix(a.rotation, b.rotation, t);
    k.opacity = mix(a.opacity, b.opacity, t);
    return k;
}

Sprite* makePart(const SkeletonPart& part) {
    Sprite* sprite = part.frameIsFile ? Sprite::create(part.frame)
                                      : Sprite::createWithSpriteFrameName(part.frame);
    // A part whose picture is missing still holds its place, drawing nothing.
    return sprite != nullptr ? sprite : Sprite::create();
}

}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonFile,
                                                         const std::string& atlasFile,
                                                         float scale) {
    auto* skeleton = new (std::nothrow) SkeletonAnimation();
    return finishCreate(
        skeleton, skeleton != nullptr && skeleton->initWithJsonFile(jsonFile, atlasFile, scale));
}

SkeletonAnimation::~SkeletonAnimation() {
    for (Sprite* part : _parts) {
        part->release();
    }
}

bool SkeletonAnimation::initWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                         float scale) {
    if (!Node::init()) {
        return false;
    }
    // Effects ask for their skeleton again and again: a broken pair is read and reported once.
    const std::string files = jsonFile + " with " + atlasFile;
    if (ContentReport::hasFailed(files)) {
        return false;
    }
    // Clip pointers in _current and _queue point into this data, so the shared pointer must be
    // held for as long as they are used, even after the cache is purged.
    _data = SkeletonAnimationData::loadShared(jsonFile, atlasFile);
    if (_data == nullptr) {
        ContentReport::unusable(files);
        return false;
    }
    _scale = scale;
    // Sheets go in before the parts are made, because makePart() looks frames up by name.
    for (const std::string& sheet : _data->sheets) {
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    }
    _parts.reserve(_data->parts.size());
    for (const SkeletonPart& part : _data->parts) {
        Sprite* sprite = makePart(part);
        sprite->setBlendMode(part.blendAdditive ? BlendMode::Additive : BlendMode::Alpha);
        sprite->setVisible(false);
        // Held here as well: a listener may remove every child while the animation runs.
        sprite->retain();
        _parts.push_back(sprite);
        addChild(sprite);
    }
    setContentSize(Size(_data->size.width * scale, _data->size.height * scale));
    scheduleUpdate();
    return true;
}

const SkeletonClip* SkeletonAnimation::findAnimation(const std::string& name) const {
    return _data->findClip(name);
}

const SkeletonClip* SkeletonAnimation::clipOrReport(int trackIndex, const std::string& name) const {
    if (trackIndex != 0) {
        std::cerr << "skeleton " << _data->jsonFile << ": track " << trackIndex
                  << " asked for; only track 0 plays\n";
        return nullptr;
    }
    const SkeletonClip* clip = findAnimation(name);
    if (clip == nullptr) {
        std::cerr << "skeleton " << _data->jsonFile << " has no animation \"" << name
                  << "\"; nothing plays (add it to the file or fix the name)\n";
    }
    return clip;
}

// Whatever was playing or queued is dropped even when the request is refused.
bool SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    const SkeletonClip* clip = clipOrReport(trackIndex, name);
    clearTracks();
    if (clip == nullptr) {
        return false;
    }
    start({clip, loop});
    return true;
}

// A refused request leaves the current animation and the queue as they are, unlike setAnimation().
bool SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop) {
    const SkeletonClip* clip = clipOrReport(trackIndex, name);
    if (clip == nullptr) {
        return false;
    }
    if (_current.clip == nullptr) {
        start({clip, loop});
    } else {
        _queue.push_back({clip, loop});
    }
    return true;
}

// Stops without calling the listener. Raising the generation makes an update() that is waiting on
// a listener give up its old state.
void SkeletonAnimation::clearTracks() {
    ++_generation;
    _current = Entry();
    _queue.clear();
    for (Sprite* part : _parts) {
        part->setVisible(false);
    }
}

std::string SkeletonAnimation::getCurrentAnimationName() const {
    return _current.clip != nullptr ? _current.clip->name : std::string();
}

// Shows the first pose at once, without waiting for the next update().
void SkeletonAnimation::start(const Entry& entry) {
    ++_generation;
    _current = entry;
    _time = 0.f;
    _loopCount = 0;
    applyPose(0.f);
}

// Needs a current clip. When frames are not seen just the sprite work is skipped; update() still
// advances time and calls the listener.
void SkeletonAnimation::applyPose(float time) {
    if (!Director::getInstance()->areFramesSeen()) {
        return;
    }
    // Parts without a track in this clip must not keep showing a pose from an earlier one.
    for (Sprite* part : _parts) {
        part->setVisible(false);
    }
    for (const SkeletonTrack& track : _current.clip->tracks) {
        const SkeletonKey k = poseAt(track.keys, time);
        Sprite* part = _parts[static_cast<size_t>(track.part)];
        part->setVisible(true);
        part->setPosition(k.position * _scale);
        part->setScaleX(k.scaleX * _scale);
        part->setScaleY(k.scaleY * _scale);
        part->setRotation(k.rotation);
        // Clamped before the cast, since a float outside 0-255 does not convert to a byte: 300
        // becomes 255.
        part->setOpacity(static_cast<uint8_t>(std::min(255.f, std::max(0.f, k.opacity))));
        part->setColor(track.color);
    }
}

// The extra reference keeps the node alive through the call. If the count is back to 1 afterwards,
// just this reference is left and release() destroys the node.
bool SkeletonAnimation::notifyComplete(int loopCount) {
    if (!_completeListener) {
        return true;
    }
    const unsigned generation = _generation;
    retain();
    // A copy: the listener may replace itself.
    CompleteListener listener = _completeListener;
    listener(0, loopCount);
    const bool alive = getReferenceCount() > 1;
    release();
    // The order matters: _generation is a member and may be read only if the node is still alive.
    return alive && generation == _generation;
}

void SkeletonAnimation::update(float dt) {
    if (_current.clip == nullptr) {
        return;
    }
    const float duration = _current.clip->duration;
    _time += dt;
    if (_time < duration) {
        applyPose(_time);
        return;
    }
    if (_current.loop) {
        // A long frame can finish several loops: with duration 1 and time 2.5 the listener hears
        // 1, then 2, and 0.5 remains. The parser's positive duration lets this end.
        while (_time >= duration) {
            _time -= duration;
            // After false the node may be gone, so no member may be touched.
            if (!notifyComplete(++_loopCount)) {
                return;
            }
        }
        applyPose(_time);
        return;
    }
    // Posed before the clip is cleared, since applyPose() reads it. Clearing it before the
    // listener runs lets addAnimation() called from there start at once.
    applyPose(duration);
    _current.clip = nullptr;
    if (!notifyComplete(1)) {
        return;
    }
    if (!_queue.empty()) {
        // Copied, because pop_front() destroys the queued entry.
        const Entry next = _queue.front();
        _queue.pop_front();
        start(next);
    }
}

}  // namespace qz
