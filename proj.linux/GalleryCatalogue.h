#pragma once

#include <string>
#include <vector>

// One thing the gallery shows: a picture, or a sound to play.
struct GalleryItem {
    enum class Kind { SHEET_FRAME, PICTURE_FILE, EFFECT, TUNE };

    Kind kind = Kind::SHEET_FRAME;
    // The frame name, the picture's file name or the sound's file name.
    std::string name;
    // The SoundManager effect (pictures and effects) or tune a tap plays.
    int sound = 0;
};

// A page holds items of one sheet and folder, or sounds only.
struct GalleryPage {
    std::string title;
    // What every item's name on the page starts with ("" for names without a folder).
    std::string folder;
    std::vector<GalleryItem> items;

    bool isSoundPage() const {
        return !items.empty() && (items[0].kind == GalleryItem::Kind::EFFECT ||
                                  items[0].kind == GalleryItem::Kind::TUNE);
    }
};

// Everything the built assets hold, page by page: the frames of each sheet as the sprite-frame
// cache has them, the loose pictures the asset manifest lists, then every effect and tune.
class GalleryCatalogue {
  public:
    static constexpr int PICTURES_PER_PAGE = 12;
    static constexpr int SOUNDS_PER_PAGE = 34;
    static constexpr const char* MANIFEST = "manifest.txt";

    // Loads the sheets into the sprite-frame cache. A missing sheet or manifest is said on
    // stderr and leaves its pages out.
    static std::vector<GalleryPage> build(const std::vector<std::string>& sheets);

    // "res/pic/ig_candy/" for "res/pic/ig_candy/candy_1_1.png", "" for "candy_28_1.png".
    static std::string folderOf(const std::string& name);
    // Digits compare as numbers, so candy_2 comes before candy_10.
    static bool naturalLess(const std::string& a, const std::string& b);
    // The SoundManager name of an effect or tune file: "die_candy_2" for
    // "sound/sound_die_candy_2.mp3".
    static std::string soundName(const std::string& file);
};
