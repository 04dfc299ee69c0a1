/*
 * Turns a particle property list into a checked ParticleSystemConfig and shares the result between
 * the systems that ask for the same file. A request goes through loadShared(), which on a cache
 * miss has loadFromFile() find the path, loadFromString() parse and check the text, and
 * findTextureFile() locate the image. Parsing fills a local config that is copied out only once
 * every check has passed, so a rejected file leaves the caller's object as it was. The cache is
 * static state, emptied when FileUtils reports a new lookup generation or purgeCache() is called.
 */
#include "engine/scene/ParticleSystemConfig.h"

#include <cmath>
#include <iostream>
#include <limits>
#include <memory>
#include <unordered_map>

#include "engine/base/PropertyList.h"
#include "engine/platform/FileUtils.h"

namespace qz {

namespace {

// Far above any effect's needs, and low enough that the particle buffer is always allocated.
constexpr int kMostParticles = 10000;

// Reads typed values by key and remembers whether one was at fault, so the caller can read a whole
// run of keys and test ok() once at the end. It keeps references to the dictionary and the file
// name, so both must outlive it.
class Reader {
  public:
    Reader(const PropertyList& dict, const std::string& where) : _dict(dict), _where(where) {}

    bool ok() const { return _ok; }

    // Missing keys keep the default; a key of the wrong kind is a fault.
    void number(const char* key, float* out) {
        const PropertyList* item = _dict.find(key);
        if (item == nullptr) {
            return;
        }
        double value = 0;
        if (item->type() == PropertyList::Type::Real) {
            value = item->real();
        } else if (item->type() == PropertyList::Type::Integer) {
            value = static_cast<double>(item->integer());
        } else {
            fail(key, "must be a <real> or an <integer>");
            return;
        }
        // A double beyond float's range would turn into an infinity.
        if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
            fail(key, "must be a finite number between -3.4e38 and 3.4e38");
            return;
        }
        *out = static_cast<float>(value);
    }

    // Accepts a boolean or a number, where anything but 0 means true. A value of another kind
    // fails inside number(), which leaves 0 here, but the reader is then no longer ok.
    void flag(const char* key, bool* out) {
        const PropertyList* item = _dict.find(key);
        if (item == nullptr) {
            return;
        }
        if (item->type() == PropertyList::Type::Boolean) {
            *out = item->boolean();
            return;
        }
        float value = 0;
        number(key, &value);
        *out = value != 0;
    }

    void text(const char* key, std::string* out) {
        const PropertyList* item = _dict.find(key);
        if (item == nullptr) {
            return;
        }
        if (item->type() != PropertyList::Type::String) {
            fail(key, "must be a <string>");
            return;
        }
        *out = item->text();
    }

    void vec(const char* keyX, const char* keyY, Vec2* out) {
        number(keyX, &out->x);
        number(keyY, &out->y);
    }

    // The prefix "startColor" reads startColorRed, startColorGreen and so on; a channel that is
    // missing keeps its own default.
    void color(const std::string& prefix, Color4F* out) {
        number((prefix + "Red").c_str(), &out->r);
        number((prefix + "Green").c_str(), &out->g);
        number((prefix + "Blue").c_str(), &out->b);
        number((prefix + "Alpha").c_str(), &out->a);
    }

    void fail(const std::string& key, const std::string& what) {
        // One message per reader: later faults are still counted but not printed.
        if (_ok) {
            std::cerr << "particle file " << _where << ": key \"" << key << "\" " << what
                      << "; fix the file (see engine/scene/ParticleSystemREADME.md)\n";
        }
        _ok = false;
    }

  private:
    const PropertyList& _dict;
    const std::string& _where;
    bool _ok = true;
};

// Keeps the slash, so "fx/fire.plist" gives "fx/" and a texture name can be appended directly. A
// bare "fire.plist" gives an empty folder.
std::string folderOf(const std::string& file) {
    const size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// By file name; the texture lookups hold for one lookup generation.
struct ConfigCache {
    unsigned generation = 0;
    std::unordered_map<std::string, std::shared_ptr<const ParticleSystemConfig>> byFile;
};

ConfigCache& cache() {
    static ConfigCache instance;
    return instance;
}

}  // namespace

std::string ParticleSystemConfig::findTextureFile() const {
    FileUtils* files = FileUtils::getInstance();
    // An image beside the particle file wins over one found by its bare name.
    for (const std::string& file : {folder + textureName, textureName}) {
        if (files->isFileExist(file)) {
            return file;
        }
    }
    return "";
}

bool ParticleSystemConfig::loadFromFile(const std::string& file, ParticleSystemConfig* out) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        std::cerr << "particle file " << file << " not found in the search paths\n";
        return false;
    }
    if (!loadFromString(FileUtils::getInstance()->getStringFromFile(path), file, out)) {
        return false;
    }
    // Has to follow loadFromString(), which overwrites the whole of *out. The folder comes from
    // the name as requested, not from the resolved path, so the texture goes through the file
    // lookup too.
    out->folder = folderOf(file);
    out->textureFile = out->textureName.empty() ? "" : out->findTextureFile();
    return true;
}

std::shared_ptr<const ParticleSystemConfig> ParticleSystemConfig::loadShared(
    const std::string& file) {
    ConfigCache& configs = cache();
    const unsigned generation = FileUtils::getInstance()->getLookupGeneration();
    // Clearing drops only the cache's own references; systems already holding a config keep it.
    if (configs.generation != generation) {
        configs.byFile.clear();
        configs.generation = generation;
    }
    auto it = configs.byFile.find(file);
    if (it != configs.byFile.end()) {
        return it->second;
    }
    auto config = std::make_shared<ParticleSystemConfig>();
    // A failure is not stored, so another call for the same file reads and reports it again.
    if (!loadFromFile(file, config.get())) {
        return nullptr;
    }
    configs.byFile.emplace(file, config);
    return config;
}

void ParticleSystemConfig::purgeCache() {
    cache().byFile.clear();
}

bool ParticleSystemConfig::loadFromString(const std::string& xml, const std::string& where,
                                          ParticleSystemConfig* out) {
    PropertyList root;
    std::string problem;
    if (!PropertyList::parse(xml, root, problem)) {
        std::cerr << "particle file " << where << " is not an XML property list: " << problem
                  << "\n";
        return false;
    }
    if (root.type() != PropertyList::Type::Dict) {
        std::cerr << "particle file " << where
                  << " is not an XML property list holding a <dict>; rewrite it as one\n";
        return false;
    }
    ParticleSystemConfig c;
    Reader r(root, where);
    // Read as floats because Reader yields only those; the range check below comes before the cast
    // to int.
    float maxParticles = 0;
    float emitterType = 0;
    float positionType = 0;
    const bool rateGiven = root.find("emissionRate") != nullptr;
    float emissionRate = 0;
    // Marks the finish size as not given; a negative size in the file is treated the same way
    // further down.
    c.endSize = -1;
    r.number("maxParticles", &maxParticles);
    r.number("emitterType", &emitterType);
    r.number("duration", &c.duration);
    r.number("emissionRate", &emissionRate);
    r.number("particleLifespan", &c.life);
    r.number("particleLifespanVariance", &c.lifeVar);
    r.number("angle", &c.angle);
    r.number("angleVariance", &c.angleVar);
    r.number("speed", &c.speed);
    r.number("speedVariance", &c.speedVar);
    r.vec("gravityx", "gravityy", &c.gravity);
    r.vec("sourcePositionx", "sourcePositiony", &c.sourcePosition);
    r.vec("sourcePositionVariancex", "sourcePositionVariancey", &c.posVar);
    r.number("startParticleSize", &c.startSize);
    r.number("startParticleSizeVariance", &c.startSizeVar);
    r.number("finishParticleSize", &c.endSize);
    r.number("finishParticleSizeVariance", &c.endSizeVar);
    r.color("startColor", &c.startColor);
    r.color("startColorVariance", &c.startColorVar);
    r.color("finishColor", &c.endColor);
    r.color("finishColorVariance", &c.endColorVar);
    r.number("rotationStart", &c.startSpin);
    r.number("rotationStartVariance", &c.startSpinVar);
    r.number("rotationEnd", &c.endSpin);
    r.number("rotationEndVariance", &c.endSpinVar);
    r.number("positionType", &positionType);
    r.flag("blendAdditive", &c.blendAdditive);
    r.text("textureFileName", &c.textureName);
    if (!r.ok()) {
        return false;
    }
    // A missing key leaves 0 and fails here.
    if (!(maxParticles >= 1 && maxParticles <= kMostParticles)) {
        r.fail("maxParticles", "must be present and from 1 to " + std::to_string(kMostParticles));
    } else if (emitterType != 0) {
        r.fail("emitterType", "must be 0 (gravity); radius emitters are not supported");
    } else if (c.life < 0 || c.lifeVar < 0) {
        r.fail("particleLifespan", "and its variance must not be negative");
    } else if (c.duration < 0 && c.duration != DURATION_INFINITY) {
        r.fail("duration", "must be -1 (forever) or not negative");
    } else if (emissionRate < 0) {
        r.fail("emissionRate", "must not be negative");
    } else if (!rateGiven && c.life <= 0) {
        // Without a rate, the life is the divisor that derives one, so it must be above 0.
        r.fail("emissionRate", "must be given when particleLifespan is 0");
    }
    if (!r.ok()) {
        return false;
    }
    c.maxParticles = static_cast<int>(maxParticles);
    // The derived rate replaces particles as fast as average ones die: 100 particles living 2
    // seconds give 50 a second.
    c.emissionRate = rateGiven ? emissionRate : maxParticles / c.life;
    if (c.endSize < 0) {
        c.endSize = c.startSize;
    }
    // Any value other than 2, including a missing key, gives free particles.
    c.freeParticles = positionType != 2;
    *out = c;
    return true;
}

}  // namespace qz
