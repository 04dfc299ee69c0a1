#include "engine/scene/SpriteFrameCache.h"

#include <plist/plist.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/platform/ContentReport.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TextureCache.h"

namespace qz {

namespace {

using PlistPtr = std::unique_ptr<void, void (*)(plist_t)>;

struct FrameEntry {
    std::string name;
    Rect rect;
};

// Reads one non-negative integer field of a frame; `what` says why not.
bool readPixels(plist_t dict, const char* key, float& out, std::string& what) {
    plist_t node = plist_dict_get_item(dict, key);
    if (node == nullptr || plist_get_node_type(node) != PLIST_UINT) {
        what = std::string("has no integer \"") + key + "\"";
        return false;
    }
    uint64_t value = 0;
    plist_get_uint_val(node, &value);
    // libplist keeps a negative integer as its two's complement; no sheet is this large.
    if (value > (1u << 16)) {
        what = std::string("has a negative or too large \"") + key + "\"";
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

bool readFrames(plist_t frames, std::vector<FrameEntry>& out, std::string& what) {
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(frames, &iter);
    bool ok = true;
    while (ok) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(frames, iter, &key, &item);
        if (key == nullptr) {
            break;
        }
        FrameEntry entry;
        entry.name = key;
        std::free(key);
        if (item == nullptr || plist_get_node_type(item) != PLIST_DICT) {
            what = "frame \"" + entry.name + "\" is not a dictionary";
            ok = false;
            break;
        }
        std::string field;
        ok = readPixels(item, "x", entry.rect.origin.x, field) &&
             readPixels(item, "y", entry.rect.origin.y, field) &&
             readPixels(item, "width", entry.rect.size.width, field) &&
             readPixels(item, "height", entry.rect.size.height, field);
        if (!ok) {
            what = "frame \"" + entry.name + "\" " + field;
        } else {
            out.push_back(std::move(entry));
        }
    }
    std::free(iter);
    return ok;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    // Never destroyed, like the director, so frames stay reachable until the process ends.
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return instance;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
    if (ContentReport::hasFailed(plistName)) {
        return;
    }
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(plistName);
    auto fail = [&plistName](const std::string& what) {
        ContentReport::unusable(plistName);
        std::fprintf(stderr,
                     "qz::SpriteFrameCache::addSpriteFramesWithFile: \"%s\" %s; a sheet is a "
                     "property list of frames (integer x, y, width, height) and metadata.image\n",
                     plistName.c_str(), what.c_str());
    };
    if (fullPath.empty()) {
        ContentReport::missing("qz::SpriteFrameCache", plistName,
                               "the pictures it holds are drawn blank");
        return;
    }
    if (_loadedFiles.count(fullPath) != 0) {
        return;
    }
    const std::string text = files->getStringFromFile(fullPath);
    if (text.size() > std::numeric_limits<uint32_t>::max()) {
        fail("is too large for a sprite sheet");
        return;
    }
    plist_t parsed = nullptr;
    plist_from_xml(text.data(), static_cast<uint32_t>(text.size()), &parsed);
    PlistPtr root(parsed, plist_free);
    if (root == nullptr || plist_get_node_type(root.get()) != PLIST_DICT) {
        fail("is not an XML property list with a dictionary at its root");
        return;
    }
    plist_t frames = plist_dict_get_item(root.get(), "frames");
    plist_t metadata = plist_dict_get_item(root.get(), "metadata");
    plist_t image = metadata != nullptr && plist_get_node_type(metadata) == PLIST_DICT
                        ? plist_dict_get_item(metadata, "image")
                        : nullptr;
    if (frames == nullptr || plist_get_node_type(frames) != PLIST_DICT) {
        fail("has no \"frames\" dictionary");
        return;
    }
    if (image == nullptr || plist_get_node_type(image) != PLIST_STRING) {
        fail("has no \"metadata\" dictionary with an \"image\" string");
        return;
    }
    std::vector<FrameEntry> entries;
    std::string what;
    if (!readFrames(frames, entries, what)) {
        fail(what);
        return;
    }
    uint64_t imageLength = 0;
    const std::string imageName(plist_get_string_ptr(image, &imageLength));
    Texture2D* texture = TextureCache::getInstance()->addImage(folderOf(fullPath) + imageName);
    if (texture == nullptr) {
        fail("names the image \"" + imageName + "\", which cannot be loaded");
        return;
    }
    const Rect bounds(0, 0, static_cast<float>(texture->getPixelsWide()),
                      static_cast<float>(texture->getPixelsHigh()));
    for (const FrameEntry& entry : entries) {
        if (entry.rect.getMaxX() > bounds.getMaxX() || entry.rect.getMaxY() > bounds.getMaxY()) {
            fail("frame \"" + entry.name + "\" leaves the image \"" + imageName + "\"");
            return;
        }
    }
    for (const FrameEntry& entry : entries) {
        SpriteFrame* frame = SpriteFrame::create(texture, entry.rect, entry.rect.size);
        if (frame == nullptr) {
            continue;
        }
        frame->retain();
        auto [it, added] = _frames.emplace(entry.name, frame);
        if (!added) {
            it->second->release();
            it->second = frame;
        }
    }
    _loadedFiles.insert(fullPath);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistName) const {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plistName);
    return !fullPath.empty() && _loadedFiles.count(fullPath) != 0;
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto it = _frames.find(name);
    return it != _frames.end() ? it->second : nullptr;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    if (SpriteFrame* frame = findSpriteFrame(name)) {
        return frame;
    }
    if (!isInFailedSheet(name) && _reportedMissing.insert(name).second) {
        std::fprintf(stderr,
                     "qz::SpriteFrameCache::getSpriteFrameByName: no sprite frame \"%s\"; load "
                     "the sheet that holds it first\n",
                     name.c_str());
    }
    return nullptr;
}

bool SpriteFrameCache::isInFailedSheet(const std::string& frameName) {
    const size_t slash = frameName.find_last_of('/');
    return slash != std::string::npos &&
           ContentReport::hasFailed(frameName.substr(0, slash) + ".plist");
}

std::vector<std::string> SpriteFrameCache::getSpriteFrameNames() const {
    std::vector<std::string> names;
    names.reserve(_frames.size());
    for (const auto& entry : _frames) {
        names.push_back(entry.first);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& entry : _frames) {
        entry.second->release();
    }
    _frames.clear();
    _loadedFiles.clear();
}

}  // namespace qz
