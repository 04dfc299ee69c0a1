#pragma once

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace qz {

class SpriteFrame;

// The sprite frames of the loaded sheets, by frame name. A sheet is an XML property list with a
// "frames" dictionary (name -> x, y, width, height in pixels from the image's top-left) and a
// "metadata" dictionary whose "image" names the sheet picture relative to the list's folder.
class SpriteFrameCache {
  public:
    static SpriteFrameCache* getInstance();

    // Adds every frame of the sheet, or none (with one line on stderr) when the file is
    // missing or malformed. A sheet already loaded is not read again.
    void addSpriteFramesWithFile(const std::string& plistName);
    bool isSpriteFramesWithFileLoaded(const std::string& plistName) const;
    // Null when unknown, reported on stderr once per name.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    // The names of every loaded frame, sorted.
    std::vector<std::string> getSpriteFrameNames() const;
    // Frames still used by sprites live on with them.
    void removeSpriteFrames();

  private:
    SpriteFrameCache() = default;

    std::unordered_map<std::string, SpriteFrame*> _frames;
    std::set<std::string> _loadedFiles;
    std::set<std::string> _reportedMissing;
};

}  // namespace qz
