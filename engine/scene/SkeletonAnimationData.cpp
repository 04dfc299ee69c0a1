#include "scene/SkeletonAnimationData.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cmath>
#include <iostream>
#include <unordered_map>
#include <utility>

#include "platform/FileUtils.h"

namespace qz {

namespace {

constexpr size_t kMaxFileBytes = 4u << 20;
constexpr rapidjson::SizeType kKeyFields = 7;

class Parser {
  public:
    explicit Parser(const std::string& where) : _where(where) {}

    bool fail(const std::string& what) {
        std::cerr << "skeleton file " << _where << ": " << what
                  << "; fix the file (see engine/scene/SkeletonAnimationREADME.md)\n";
        return false;
    }

    bool document(const std::string& file, rapidjson::Document* doc) {
        const std::string text = FileUtils::getInstance()->getStringFromFile(file);
        if (text.empty()) {
            return fail("missing or empty (looked in the search paths)");
        }
        if (text.size() > kMaxFileBytes) {
            return fail("larger than 4 MiB");
        }
        doc->Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
        if (doc->HasParseError()) {
            return fail(std::string("not JSON: ") +
                        rapidjson::GetParseError_En(doc->GetParseError()) + " at byte " +
                        std::to_string(doc->GetErrorOffset()));
        }
        return doc->IsObject() || fail("the top level must be an object");
    }

    static bool number(const rapidjson::Value& v, float* out) {
        if (!v.IsNumber() || !std::isfinite(v.GetDouble())) {
            return false;
        }
        *out = static_cast<float>(v.GetDouble());
        return true;
    }

    bool parts(const rapidjson::Value& list, SkeletonAnimationData* out) {
        if (!list.IsArray()) {
            return fail("\"parts\" must be an array");
        }
        for (const auto& entry : list.GetArray()) {
            if (!entry.IsObject() || !entry.HasMember("name") || !entry["name"].IsString() ||
                !entry.HasMember("frame") || !entry["frame"].IsString()) {
                return fail("every part needs a string \"name\" and \"frame\"");
            }
            SkeletonPart part;
            part.name = entry["name"].GetString();
            part.frame = entry["frame"].GetString();
            part.blendAdditive =
                entry.HasMember("blendAdditive") && entry["blendAdditive"].IsTrue();
            out->parts.push_back(part);
        }
        return true;
    }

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
        if (f[0] < previous || f[0] > duration) {
            return fail("key times must rise and lie within the animation's duration");
        }
        *out = {f[0], Vec2(f[1], f[2]), f[3], f[4], f[5], f[6]};
        return true;
    }

    bool track(const rapidjson::Value& v, const SkeletonAnimationData& data, SkeletonClip* clip) {
        SkeletonTrack t;
        t.part = v.IsObject() && v.HasMember("part") ? partIndex(data, v["part"]) : -1;
        if (t.part < 0) {
            return fail("animation \"" + clip->name + "\" has a track without a known \"part\"");
        }
        if (v.HasMember("color")) {
            const auto& c = v["color"];
            if (!c.IsArray() || c.Size() != 3 || !c[0].IsUint() || !c[1].IsUint() ||
                !c[2].IsUint() || c[0].GetUint() > 255 || c[1].GetUint() > 255 ||
                c[2].GetUint() > 255) {
                return fail("a track's \"color\" must be [r, g, b] with values 0-255");
            }
            t.color =
                Color3B(static_cast<uint8_t>(c[0].GetUint()), static_cast<uint8_t>(c[1].GetUint()),
                        static_cast<uint8_t>(c[2].GetUint()));
        }
        if (!v.HasMember("keys") || !v["keys"].IsArray() || v["keys"].Empty()) {
            return fail("animation \"" + clip->name + "\" has a track without \"keys\"");
        }
        float previous = 0.f;
        for (const auto& k : v["keys"].GetArray()) {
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
        for (const auto& member : map.GetObject()) {
            SkeletonClip clip;
            clip.name = member.name.GetString();
            const auto& v = member.value;
            if (!v.IsObject() || !v.HasMember("duration") ||
                !number(v["duration"], &clip.duration) || clip.duration <= 0.f) {
                return fail("animation \"" + clip.name + "\" needs a positive \"duration\"");
            }
            if (!v.HasMember("tracks") || !v["tracks"].IsArray()) {
                return fail("animation \"" + clip.name + "\" needs a \"tracks\" array");
            }
            for (const auto& t : v["tracks"].GetArray()) {
                if (!track(t, *out, &clip)) {
                    return false;
                }
            }
            out->clips.push_back(clip);
        }
        return true;
    }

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
    const std::string& _where;
};

struct CachedSkeleton {
    std::string atlasFile;
    std::shared_ptr<const SkeletonAnimationData> data;
};

// By ".json" file; the parts' file lookups hold for one lookup generation.
struct SkeletonCache {
    unsigned generation = 0;
    std::unordered_map<std::string, CachedSkeleton> byJsonFile;
};

SkeletonCache& cache() {
    static SkeletonCache instance;
    return instance;
}

}  // namespace

const SkeletonClip* SkeletonAnimationData::findClip(const std::string& name) const {
    for (const SkeletonClip& clip : clips) {
        if (clip.name == name) {
            return &clip;
        }
    }
    return nullptr;
}

bool SkeletonAnimationData::load(const std::string& jsonFile, const std::string& atlasFile,
                                 SkeletonAnimationData* out) {
    SkeletonAnimationData data;
    rapidjson::Document atlas;
    Parser atlasParser(atlasFile);
    if (!atlasParser.document(atlasFile, &atlas)) {
        return false;
    }
    if (!atlas.HasMember("sheets")) {
        return atlasParser.fail("needs \"sheets\"");
    }
    if (!atlasParser.sheets(atlas["sheets"], &data)) {
        return false;
    }
    rapidjson::Document doc;
    Parser p(jsonFile);
    if (!p.document(jsonFile, &doc)) {
        return false;
    }
    if (doc.HasMember("size")) {
        const auto& s = doc["size"];
        if (!s.IsArray() || s.Size() != 2 || !Parser::number(s[0], &data.size.width) ||
            !Parser::number(s[1], &data.size.height)) {
            return p.fail("\"size\" must be [width, height]");
        }
    }
    if (!doc.HasMember("parts") || !doc.HasMember("animations")) {
        return p.fail("needs \"parts\" and \"animations\"");
    }
    if (!p.parts(doc["parts"], &data) || !p.clips(doc["animations"], &data)) {
        return false;
    }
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
        skeletons.byJsonFile.clear();
        skeletons.generation = generation;
    }
    auto it = skeletons.byJsonFile.find(jsonFile);
    if (it != skeletons.byJsonFile.end() && it->second.atlasFile == atlasFile) {
        return it->second.data;
    }
    auto data = std::make_shared<SkeletonAnimationData>();
    if (!load(jsonFile, atlasFile, data.get())) {
        return nullptr;
    }
    skeletons.byJsonFile[jsonFile] = {atlasFile, data};
    return data;
}

void SkeletonAnimationData::purgeCache() {
    cache().byJsonFile.clear();
}

}  // namespace qz
