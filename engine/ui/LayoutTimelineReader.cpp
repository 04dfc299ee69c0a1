/*
 * Turns a JSON timeline object into a Timeline. The duration is read first, because it bounds the
 * frame of every keyframe; each element of the tracks array then goes to readTrack, which fills
 * one TimelineTrack key by key through readKey. Malformed input is noted in the shared _problem
 * string and ends the reading at once, so the caller gets a complete Timeline or null.
 */
#include "engine/ui/LayoutTimelineReader.h"

#include <cmath>

#include "engine/actions/Timeline.h"
#include "engine/actions/TimelineTrack.h"
#include "engine/ui/LayoutFields.h"

namespace qz {

namespace {

// Layout animations last seconds; a day of frames is a typo.
constexpr int MAX_FRAMES = 60 * 60 * 24;

// One keyframe [frame, values...]: `count` numbers after the frame, or one bool.
struct Key {
    int frame = 0;
    // A key with one number, such as a rotation, leaves the second value at 0, so readTrack can
    // convert both without asking the count.
    double values[2] = {};
    bool flag = false;
};

// Returns false without noting a problem: readTrack words the message, since it knows the property
// and its expected shape. On false the key may be partly filled.
bool readKey(const rapidjson::Value& value, int duration, int count, bool isFlag, Key& key) {
    // The frame takes one place itself: a position, with count 2, must have exactly 3 elements, so
    // a missing number and an extra one are both refused.
    const rapidjson::SizeType size = static_cast<rapidjson::SizeType>(1 + count);
    if (!value.IsArray() || value.Size() != size) {
        return false;
    }
    double frame = 0;
    // With duration 60, frame 60 passes and 61 does not; 12.5 differs from its floor, 12, and is
    // refused. The cast to int below relies on this range.
    if (!LayoutFields::toNumber(value[0], frame) || frame != std::floor(frame) || frame < 0 ||
        frame > duration) {
        return false;
    }
    key.frame = static_cast<int>(frame);
    if (isFlag) {
        if (!value[1].IsBool()) {
            return false;
        }
        key.flag = value[1].GetBool();
        return true;
    }
    for (int i = 0; i < count; ++i) {
        if (!LayoutFields::toNumber(value[static_cast<rapidjson::SizeType>(1 + i)],
                                    key.values[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

Timeline* LayoutTimelineReader::read(const rapidjson::Value& value, const std::string& where) {
    LayoutFields fields(value, where, _problem);
    if (!fields.checkKeys({"duration", "tracks"})) {
        return nullptr;
    }
    int duration = 0;
    if (!fields.has("duration")) {
        fields.fail("\"duration\" (in frames) is missing");
        return nullptr;
    }
    if (!fields.readInt("duration", duration, 0, MAX_FRAMES)) {
        return nullptr;
    }
    const rapidjson::Value* tracks = fields.array("tracks");
    // A null array alone is no error: the timeline then has no tracks. Only _problem tells that
    // from a malformed value, so it must be empty when reading starts.
    if (!_problem.empty()) {
        return nullptr;
    }
    Timeline* timeline = Timeline::create(duration);
    if (timeline == nullptr) {
        return nullptr;
    }
    if (tracks != nullptr) {
        for (rapidjson::SizeType i = 0; i < tracks->Size(); ++i) {
            const std::string at = where + "/tracks[" + std::to_string(i) + "]";
            if (!readTrack((*tracks)[i], at, duration, timeline)) {
                return nullptr;
            }
        }
    }
    return timeline;
}

// Builds the track as a local and adds it to the timeline last, after every key of every property
// has passed.
bool LayoutTimelineReader::readTrack(const rapidjson::Value& value, const std::string& where,
                                     int duration, Timeline* timeline) {
    LayoutFields fields(value, where, _problem);
    if (!fields.checkKeys({"tag", "position", "scale", "rotation", "opacity", "visible"})) {
        return false;
    }
    int tag = 0;
    if (!fields.has("tag")) {
        return fields.fail("\"tag\" (the tag of the animated node) is missing");
    }
    if (!fields.readInt("tag", tag, 0, 1 << 30)) {
        return false;
    }
    TimelineTrack track(tag);
    enum class Kind { POSITION, SCALE, ROTATION, OPACITY, VISIBLE };
    struct Property {
        const char* key;
        Kind kind;
        int count;
        const char* shape;
    };
    // One row per animated property, with the count of values after the frame. Each key must also
    // be in the checkKeys list above, which decides what a track may contain.
    const Property properties[] = {
        {"position", Kind::POSITION, 2, "[frame, x, y]"},
        {"scale", Kind::SCALE, 2, "[frame, scaleX, scaleY]"},
        {"rotation", Kind::ROTATION, 1, "[frame, degrees]"},
        {"opacity", Kind::OPACITY, 1, "[frame, opacity from 0 to 255]"},
        {"visible", Kind::VISIBLE, 1, "[frame, true or false]"},
    };
    for (const Property& property : properties) {
        const rapidjson::Value* keys = fields.array(property.key);
        if (!_problem.empty()) {
            return false;
        }
        for (rapidjson::SizeType i = 0; keys != nullptr && i < keys->Size(); ++i) {
            Key key;
            const bool isFlag = property.kind == Kind::VISIBLE;
            // The opacity range is checked here because readKey knows only counts and types.
            if (!readKey((*keys)[i], duration, property.count, isFlag, key) ||
                (property.kind == Kind::OPACITY && (key.values[0] < 0 || key.values[0] > 255))) {
                return fields.fail(std::string("\"") + property.key + "\"[" + std::to_string(i) +
                                   "] must be " + property.shape +
                                   ", the frame whole and from 0 to " + std::to_string(duration));
            }
            const float a = static_cast<float>(key.values[0]);
            const float b = static_cast<float>(key.values[1]);
            switch (property.kind) {
                case Kind::POSITION:
                    track.addPosition(key.frame, Vec2(a, b));
                    break;
                case Kind::SCALE:
                    track.addScale(key.frame, a, b);
                    break;
                case Kind::ROTATION:
                    track.addRotation(key.frame, a);
                    break;
                case Kind::OPACITY:
                    // Rounded, not cut: 127.6 becomes 128. The range check above keeps the result
                    // within a uint8_t, where 256 would wrap to 0.
                    track.addOpacity(key.frame, static_cast<uint8_t>(std::lround(a)));
                    break;
                case Kind::VISIBLE:
                    track.addVisible(key.frame, key.flag);
                    break;
            }
        }
    }
    timeline->addTrack(track);
    return true;
}

}  // namespace qz
