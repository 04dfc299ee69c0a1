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
    // missing or malformed. A sheet already loaded, or one that failed, is not read again
    // until FileUtils' lookups change.
    void addSpriteFramesWithFile(const std::string& plistName);
    bool isSpriteFramesWithFileLoaded(const std::string& plistName) const;
    // Null when unknown, reported on stderr once per name unless the sheet named after its
    // folder failed to load (that sheet was reported).
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    // Null when unknown, without a word.
    SpriteFrame* findSpriteFrame(const std::string& name) const;
    // The game names a sheet's frames after the sheet: "res/pic/ig_candy/candy_1_1.png" is in
    // "res/pic/ig_candy.plist". True when that sheet failed to load, and was reported.
    static bool isInFailedSheet(const std::string& frameName);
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
