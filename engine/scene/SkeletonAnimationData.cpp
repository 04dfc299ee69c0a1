/*
 * Reads a skeleton from two JSON files into plain data and shares the result. The atlas file
 * supplies the sprite sheets; the skeleton file supplies an optional size, the parts and the
 * animations. Parts are parsed before animations, since tracks name their part and are stored with
 * its index. The first fault is printed with the file's name and ends the load. Results are cached
 * by skeleton file and dropped when the file lookup generation changes.
 */
#include "engine/scene/SkeletonAnimationData.h"

#include <rapidjson/document.h>

#include <cmath>
#include <iostream>
#include <unordered_map>
#include <utility>

#include "engine/base/JsonText.h"
#include "engine/platform/FileUtils.h"

namespace qz {

namespace {

// 4 << 20 is 4194304 bytes, the size limit handed to the JSON parser for either file.
constexpr size_t kMaxFileBytes = 4u << 20;
// Time, x, y, scaleX, scaleY, rotation, opacity, in that order; key() fills a SkeletonKey by
// position.
constexpr rapidjson::SizeType kKeyFields = 7;

// The member `key` of `v`, or null when `v` is not an object or has no such member.
const rapidjson::Value* member(const rapidjson::Value& v, const char* key) {
    if (!v.IsObject()) {
        return nullptr;
    }
    auto found = v.FindMember(key);
    return found != v.MemberEnd() ? &found->value : nullptr;
}

// Holds the checks for both files. The steps that return bool print their own fault and return
// false, so callers just pass the failure on; number() and partIndex() stay silent and leave the
// message to the caller.
class Parser {
  public:
    explicit Parser(const std::string& where) : _where(where) {}

    // The result is false in every case, so a check can report and leave in one return statement.
    bool fail(const std::string& what) {
        std::cerr << "skeleton file " << _where << ": " << what
                  << "; fix the file (see engine/scene/SkeletonAnimationREADME.md)\n";
        return false;
    }

    // A file that is missing and one that is empty both arrive as empty text and get the same
    // message.
    bool document(const std::string& file, rapidjson::Document* doc) {
        const std::string text = FileUtils::getInstance()->getStringFromFile(file);
        if (text.empty()) {
            return fail("missing or empty (looked in the search paths)");
        }
        std::string problem;
        if (!parseJsonText(text, JsonTextLimits::floats(kMaxFileBytes), *doc, problem)) {
            return fail(problem);
        }
        return doc->IsObject() || fail("the top level must be an object");
    }

    // Takes integers as well as decimals, but not numbers written as strings. On failure *out
    // keeps its value.
    static bool number(const rapidjson::Value& v, float* out) {
        if (!v.IsNumber() || !std::isfinite(v.GetDouble())) {
            return false;
        }
        *out = static_cast<float>(v.GetDouble());
        return true;
    }

    // The order in the file is kept, because tracks and the sprites built later refer to parts by
    // index. An empty array is accepted.
    bool parts(const rapidjson::Value& list, SkeletonAnimationData* out) {
        if (!list.IsArray()) {
            return fail("\"parts\" must be an array");
        }
        for (const auto& entry : list.GetArray()) {
            const rapidjson::Value* name = member(entry, "name");
            const rapidjson::Value* frame = member(entry, "frame");
            if (!name || !name->IsString() || !frame || !frame->IsString()) {
                return fail("every part needs a string \"name\" and \"frame\"");
            }
            const rapidjson::Value* additive = member(entry, "blendAdditive");
            SkeletonPart part;
            part.name = name->GetString();
            part.frame = frame->GetString();
            // Nothing but a literal true switches this on; 1 or "true" counts as off.
            part.blendAdditive = additive && additive->IsTrue();
            out->parts.push_back(part);
        }
        return true;
    }

    // Gives -1 both for a name that is not a string and for an unknown one. When two parts share a
    // name, the first is found.
    int partIndex(const SkeletonAnimationData& data, const rapidjson::Value& name) const {
        if (!name.IsString()) {
            return -1;
        }
        for (size_t i = 0; i < data.parts.size(); ++i) {
            if (data.parts[i].name == name.GetString()) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // Takes the preceding key's time as the lower bound, so keys have to be parsed in file order.
    bool key(const rapidjson::Value& v, float duration, float previous, SkeletonKey* out) {
        float f[kKeyFields];
        if (!v.IsArray() || v.Size() != kKeyFields) {
            return fail("a key must be [time, x, y, scaleX, scaleY, rotation, opacity]");
        }
        for (rapidjson::SizeType i = 0; i < kKeyFields; ++i) {
            if (!number(v[i], &f[i])) {
                return fail("a key holds a value that is not a number");
            }
        }
        // Equal times pass, which allows a jump: with duration 2, the times 0, 1, 1, 2 are
        // accepted, while 0, 1, 0.5 and a time of 2.1 are refused.
        if (f[0] < previous || f[0] > duration) {
            return fail("key times must rise and lie within the animation's duration");
        }
        *out = {f[0], Vec2(f[1], f[2]), f[3], f[4], f[5], f[6]};
        return true;
    }

    // Relies on clip->duration being set and the parts being parsed already. The track joins the
    // clip once it is complete.
    bool track(const rapidjson::Value& v, const SkeletonAnimationData& data, SkeletonClip* clip) {
        SkeletonTrack t;
        const rapidjson::Value* part = member(v, "part");
        t.part = part ? partIndex(data, *part) : -1;
        if (t.part < 0) {
            return fail("animation \"" + clip->name + "\" has a track without a known \"part\"");
        }
        if (const rapidjson::Value* color = member(v, "color")) {
            const auto& c = *color;
            // The tests run left to right: the array type and length have to hold before an
            // element is indexed, and IsUint() before GetUint().
            if (!c.IsArray() || c.Size() != 3 || !c[0].IsUint() || !c[1].IsUint() ||
                !c[2].IsUint() || c[0].GetUint() > 255 || c[1].GetUint() > 255 ||
                c[2].GetUint() > 255) {
                return fail("a track's \"color\" must be [r, g, b] with values 0-255");
            }
            t.color =
                Color3B(static_cast<uint8_t>(c[0].GetUint()), static_cast<uint8_t>(c[1].GetUint()),
                        static_cast<uint8_t>(c[2].GetUint()));
        }
        const rapidjson::Value* keys = member(v, "keys");
        // An empty list is refused because a pose is taken from at least one key.
        if (!keys || !keys->IsArray() || keys->Empty()) {
            return fail("animation \"" + clip->name + "\" has a track without \"keys\"");
        }
        // Starting from zero also refuses a negative time in the first key.
        float previous = 0.f;
        for (const auto& k : keys->GetArray()) {
            SkeletonKey parsed;
            if (!key(k, clip->duration, previous, &parsed)) {
                return false;
            }
            previous = parsed.time;
            t.keys.push_back(parsed);
        }
        clip->tracks.push_back(t);
        return true;
    }

    bool clips(const rapidjson::Value& map, SkeletonAnimationData* out) {
        if (!map.IsObject()) {
            return fail("\"animations\" must be an object of named animations");
        }
        for (const auto& entry : map.GetObject()) {
            SkeletonClip clip;
            clip.name = entry.name.GetString();
            const rapidjson::Value* duration = member(entry.value, "duration");
            // Zero must be refused: looped playback subtracts the duration until the time falls
            // below it, and would never finish.
            if (!duration || !number(*duration, &clip.duration) || clip.duration <= 0.f) {
                return fail("animation \"" + clip.name + "\" needs a positive \"duration\"");
            }
            const rapidjson::Value* tracks = member(entry.value, "tracks");
            if (!tracks || !tracks->IsArray()) {
                return fail("animation \"" + clip.name + "\" needs a \"tracks\" array");
            }
            // An empty "tracks" array is valid; such an animation runs for its duration with all
            // parts hidden.
            for (const auto& t : tracks->GetArray()) {
                if (!track(t, *out, &clip)) {
                    return false;
                }
            }
            out->clips.push_back(clip);
        }
        return true;
    }

    // Used on the atlas file. Names are collected in file order and not opened here.
    bool sheets(const rapidjson::Value& list, SkeletonAnimationData* out) {
        if (!list.IsArray()) {
            return fail("\"sheets\" must be an array of sprite-sheet files");
        }
        for (const auto& s : list.GetArray()) {
            if (!s.IsString()) {
                return fail("\"sheets\" must hold file names");
            }
            out->sheets.emplace_back(s.GetString());
        }
        return true;
    }

  private:
    // A reference, so the file name must outlive the parser.
    const std::string& _where;
};

// Remembers which atlas the data was read with, since the map's key names just the skeleton file.
struct CachedSkeleton {
    std::string atlasFile;
    std::shared_ptr<const SkeletonAnimationData> data;
};

// By ".json" file; the parts' file lookups hold for one lookup generation.
struct SkeletonCache {
    unsigned generation = 0;
    std::unordered_map<std::string, CachedSkeleton> byJsonFile;
};

// Built on first use, so it does not depend on the order in which static objects are initialised.
SkeletonCache& cache() {
    static SkeletonCache instance;
    return instance;
}

}  // namespace

// The pointer leads into this object's own list and is valid as long as the data lives and its
// clips are not changed.
const SkeletonClip* SkeletonAnimationData::findClip(const std::string& name) const {
    for (const SkeletonClip& clip : clips) {
        if (clip.name == name) {
            return &clip;
        }
    }
    return nullptr;
}

// Everything is gathered in a local object and moved out at the end, so a failed load leaves *out
// untouched.
bool SkeletonAnimationData::load(const std::string& jsonFile, const std::string& atlasFile,
                                 SkeletonAnimationData* out) {
    SkeletonAnimationData data;
    rapidjson::Document atlas;
    Parser atlasParser(atlasFile);
    if (!atlasParser.document(atlasFile, &atlas)) {
        return false;
    }
    const rapidjson::Value* sheets = member(atlas, "sheets");
    if (!sheets) {
        return atlasParser.fail("needs \"sheets\"");
    }
    if (!atlasParser.sheets(*sheets, &data)) {
        return false;
    }
    rapidjson::Document doc;
    Parser p(jsonFile);
    if (!p.document(jsonFile, &doc)) {
        return false;
    }
    // Without "size" the default stays; a malformed one fails the load.
    if (const rapidjson::Value* size = member(doc, "size")) {
        const auto& s = *size;
        if (!s.IsArray() || s.Size() != 2 || !Parser::number(s[0], &data.size.width) ||
            !Parser::number(s[1], &data.size.height)) {
            return p.fail("\"size\" must be [width, height]");
        }
    }
    const rapidjson::Value* parts = member(doc, "parts");
    const rapidjson::Value* animations = member(doc, "animations");
    if (!parts || !animations) {
        return p.fail("needs \"parts\" and \"animations\"");
    }
    if (!p.parts(*parts, &data) || !p.clips(*animations, &data)) {
        return false;
    }
    // The answer depends on the current search paths, which is why cached data must go when the
    // lookup generation changes.
    for (SkeletonPart& part : data.parts) {
        part.frameIsFile = FileUtils::getInstance()->isFileExist(part.frame);
    }
    data.jsonFile = jsonFile;
    *out = std::move(data);
    return true;
}

std::shared_ptr<const SkeletonAnimationData> SkeletonAnimationData::loadShared(
    const std::string& jsonFile, const std::string& atlasFile) {
    SkeletonCache& skeletons = cache();
    const unsigned generation = FileUtils::getInstance()->getLookupGeneration();
    if (skeletons.generation != generation) {
        // Clearing drops the cache's own references; skeletons still holding the data keep it
        // alive.
        skeletons.byJsonFile.clear();
        skeletons.generation = generation;
    }
    auto it = skeletons.byJsonFile.find(jsonFile);
    // The same skeleton with another atlas counts as a miss, and its result then replaces the
    // earlier entry.
    if (it != skeletons.byJsonFile.end() && it->second.atlasFile == atlasFile) {
        return it->second.data;
    }
    auto data = std::make_shared<SkeletonAnimationData>();
    // A failure is not stored, so a later call reads the files again.
    if (!load(jsonFile, atlasFile, data.get())) {
        return nullptr;
    }
    skeletons.byJsonFile[jsonFile] = {atlasFile, data};
    return data;
}

// The generation is left alone; the next loadShared() simply finds no entry and reads the files.
void SkeletonAnimationData::purgeCache() {
    cache().byJsonFile.clear();
}

}  // namespace qz
