/*
 * Reads sheets of named frames and hands the frames out by name. Loading goes from the property
 * list to a plain list of entries, then to the sheet's texture, and only then into _frames, so a
 * malformed sheet leaves the map as it was. The map owns one reference to each frame, and lookups
 * return borrowed pointers. Load failures are noted in ContentReport, which later loads and failed
 * lookups consult to avoid repeating work or messages.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/base/PropertyList.h"
#include "engine/platform/ContentReport.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TextureCache.h"

namespace qz {

namespace {

// A frame as read from the list, held until the whole sheet has been checked.
struct FrameEntry {
    std::string name;
    Rect rect;
};

// Reads one non-negative integer field of a frame; `what` says why not.
bool readPixels(const PropertyList& dict, const char* key, float& out, std::string& what) {
    const PropertyList* node = dict.find(key);
    if (node == nullptr || node->type() != PropertyList::Type::Integer) {
        what = std::string("has no integer \"") + key + "\"";
        return false;
    }
    const int64_t value = node->integer();
    // No sheet is this large.
    if (value < 0 || value > (1 << 16)) {
        what = std::string("has a negative or too large \"") + key + "\"";
        return false;
    }
    // The conversion is exact: the largest value let through, 65536, is far below 2^24, up to
    // which a float holds every integer.
    out = static_cast<float>(value);
    return true;
}

// Keys and items run in parallel, so index i names and describes the same frame. It stops at the
// first bad frame and may leave earlier ones in `out`, which the caller must ignore on false.
bool readFrames(const PropertyList& frames, std::vector<FrameEntry>& out, std::string& what) {
    for (size_t i = 0; i < frames.keys().size(); ++i) {
        const PropertyList& item = frames.items()[i];
        FrameEntry entry;
        entry.name = frames.keys()[i];
        if (item.type() != PropertyList::Type::Dict) {
            what = "frame \"" + entry.name + "\" is not a dictionary";
            return false;
        }
        std::string field;
        if (!readPixels(item, "x", entry.rect.origin.x, field) ||
            !readPixels(item, "y", entry.rect.origin.y, field) ||
            !readPixels(item, "width", entry.rect.size.width, field) ||
            !readPixels(item, "height", entry.rect.size.height, field)) {
            what = "frame \"" + entry.name + "\" " + field;
            return false;
        }
        out.push_back(std::move(entry));
    }
    return true;
}

// Keeps the trailing slash so a file name can be appended directly: "res/pic/ig_candy.plist" gives
// "res/pic/". A path without a slash gives an empty string, leaving the appended name as it is.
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
    // Both marks the sheet as unusable and says why, so each later exit for bad content needs just
    // this call and a return.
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
    // Keyed by resolved path, so two names that lead to the same file load it once.
    if (_loadedFiles.count(fullPath) != 0) {
        return;
    }
    PropertyList root;
    std::string problem;
    if (!PropertyList::parse(files->getStringFromFile(fullPath), root, problem)) {
        fail("is not an XML property list: " + problem);
        return;
    }
    if (root.type() != PropertyList::Type::Dict) {
        fail("is not an XML property list with a dictionary at its root");
        return;
    }
    const PropertyList* frames = root.find("frames");
    const PropertyList* metadata = root.find("metadata");
    const PropertyList* image = metadata != nullptr ? metadata->find("image") : nullptr;
    if (frames == nullptr || frames->type() != PropertyList::Type::Dict) {
        fail("has no \"frames\" dictionary");
        return;
    }
    if (image == nullptr || image->type() != PropertyList::Type::String) {
        fail("has no \"metadata\" dictionary with an \"image\" string");
        return;
    }
    std::vector<FrameEntry> entries;
    std::string what;
    if (!readFrames(*frames, entries, what)) {
        fail(what);
        return;
    }
    const std::string& imageName = image->text();
    // The image is looked up beside the list itself, in the folder where the list was found.
    Texture2D* texture = TextureCache::getInstance()->addImage(folderOf(fullPath) + imageName);
    if (texture == nullptr) {
        fail("names the image \"" + imageName + "\", which cannot be loaded");
        return;
    }
    const Rect bounds(0, 0, static_cast<float>(texture->getPixelsWide()),
                      static_cast<float>(texture->getPixelsHigh()));
    for (const FrameEntry& entry : entries) {
        // Only the right and bottom edges need checking, since readPixels has already refused
        // negative positions and sizes. This runs over all entries before any is added, so one bad
        // frame rejects the sheet while the map is still untouched.
        if (entry.rect.getMaxX() > bounds.getMaxX() || entry.rect.getMaxY() > bounds.getMaxY()) {
            fail("frame \"" + entry.name + "\" leaves the image \"" + imageName + "\"");
            return;
        }
    }
    for (const FrameEntry& entry : entries) {
        // The original size equals the rectangle's size, so a sprite shows the frame at its size
        // in the sheet.
        SpriteFrame* frame = SpriteFrame::create(texture, entry.rect, entry.rect.size);
        if (frame == nullptr) {
            continue;
        }
        // This is the map's own reference, given back on replacement or in removeSpriteFrames().
        frame->retain();
        auto [it, added] = _frames.emplace(entry.name, frame);
        // The name exists already, from this sheet or an earlier one, and the newer frame wins.
        // Only the map's reference to the old frame is dropped, so sprites already showing it keep
        // it.
        if (!added) {
            it->second->release();
            it->second = frame;
        }
    }
    // Recorded last, so a sheet that took an early return never counts as loaded.
    _loadedFiles.insert(fullPath);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistName) const {
    // The name is resolved afresh, so the answer is about the file it leads to now, under whatever
    // name that file was loaded.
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
    // The order matters: a name from a failed sheet is not entered in _reportedMissing, so it can
    // still be reported later if that sheet no longer counts as failed. insert() yields true only
    // the first time.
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
    // A name without a folder cannot be matched to a sheet, so it gives false.
    return slash != std::string::npos &&
           ContentReport::hasFailed(frameName.substr(0, slash) + ".plist");
}

std::vector<std::string> SpriteFrameCache::getSpriteFrameNames() const {
    std::vector<std::string> names;
    names.reserve(_frames.size());
    for (const auto& entry : _frames) {
        names.push_back(entry.first);
    }
    // The map has no fixed order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// Forgetting the loaded files as well lets the same sheets be added again. _reportedMissing is
// kept, so names already reported stay quiet.
void SpriteFrameCache::removeSpriteFrames() {
    for (auto& entry : _frames) {
        entry.second->release();
    }
    _frames.clear();
    _loadedFiles.clear();
}

}  // namespace qz
