/*
 * Turns sheet frames, the manifest's loose pictures and the sound tables into one flat list of
 * pages. Both picture sources pass through a single routine that sorts, groups and cuts them into
 * pages, and a counter shared by those calls deals out the effects. Sounds are sliced into pages
 * of their own at the end. The string helpers split paths and order names by the numbers inside
 * them.
 */
#include "GalleryCatalogue.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <sstream>

#include "data/SoundManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

// Stops one short of the end, so a run of zeros keeps its last digit: "007" gives "7" and "000"
// gives "0".
std::string digitsWithoutLeadingZeros(const std::string& text, size_t begin, size_t end) {
    while (begin + 1 < end && text[begin] == '0') {
        ++begin;
    }
    return text.substr(begin, end - begin);
}

std::string baseName(const std::string& path) {
    return path.substr(GalleryCatalogue::folderOf(path).size());
}

// Pictures of one source, grouped by folder, in pages; each picture plays the next effect.
void addPicturePages(std::vector<GalleryPage>& pages, const std::string& title,
                     std::vector<std::string> names, GalleryItem::Kind kind, int& pictureCount) {
    // Names of one folder must end up next to each other, because the loop below only compares a
    // name with the last page and would open a second page for a folder it met again.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string folderA = GalleryCatalogue::folderOf(a);
        const std::string folderB = GalleryCatalogue::folderOf(b);
        return folderA != folderB ? folderA < folderB
                                  : GalleryCatalogue::naturalLess(baseName(a), baseName(b));
    });
    for (const std::string& name : names) {
        const std::string folder = GalleryCatalogue::folderOf(name);
        // The empty test comes first because back() needs a page. Thirty pictures of one folder
        // make pages of 12, 12 and 6.
        if (pages.empty() || pages.back().title != title || pages.back().folder != folder ||
            pages.back().items.size() >= GalleryCatalogue::PICTURES_PER_PAGE) {
            pages.push_back(GalleryPage{title, folder, {}});
        }
        // The caller owns the count, so the effects carry on from one sheet to the next instead of
        // restarting, and begin again at 0 after the last effect.
        pages.back().items.push_back(
            GalleryItem{kind, name, pictureCount++ % SoundManager::kEffectCount});
    }
}

std::vector<std::string> manifestLoosePictures() {
    qz::FileUtils* files = qz::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(GalleryCatalogue::MANIFEST);
    if (path.empty()) {
        std::fprintf(stderr,
                     "quenzel --gallery: no %s in the search paths, so no loose pictures are "
                     "shown; build the assets first (cmake --build --preset default)\n",
                     GalleryCatalogue::MANIFEST);
        return {};
    }
    std::istringstream lines(files->getStringFromFile(path));
    std::vector<std::string> names;
    bool inLoose = false;
    for (std::string line; std::getline(lines, line);) {
        // Any line starting with '[' opens a section and closes the one before, so names are taken
        // only between "[loose]" and the next such line.
        if (!line.empty() && line[0] == '[') {
            inLoose = line == "[loose]";
        } else if (inLoose && !line.empty()) {
            names.push_back(line);
        }
    }
    return names;
}

// The number stored is an index into the item's own table, so effect 0 and tune 0 both occur and
// only the kind tells them apart.
void addSoundPages(std::vector<GalleryPage>& pages) {
    std::vector<GalleryItem> sounds;
    for (int effect = 0; effect < SoundManager::kEffectCount; ++effect) {
        sounds.push_back(
            GalleryItem{GalleryItem::Kind::EFFECT, SoundManager::szEffectFiles[effect], effect});
    }
    for (int tune = 0; tune < SoundManager::kMusicCount; ++tune) {
        sounds.push_back(
            GalleryItem{GalleryItem::Kind::TUNE, SoundManager::szMusicFiles[tune], tune});
    }
    for (size_t first = 0; first < sounds.size(); first += GalleryCatalogue::SOUNDS_PER_PAGE) {
        // The last page takes what is left, as a full step could run past the end of the list.
        const size_t end = std::min(sounds.size(), first + GalleryCatalogue::SOUNDS_PER_PAGE);
        pages.push_back(
            GalleryPage{"sounds: tap one to hear it", "",
                        std::vector<GalleryItem>(sounds.begin() + first, sounds.begin() + end)});
    }
}

}  // namespace

std::vector<GalleryPage> GalleryCatalogue::build(const std::vector<std::string>& sheets) {
    std::vector<GalleryPage> pages;
    int pictureCount = 0;
    qz::SpriteFrameCache* cache = qz::SpriteFrameCache::getInstance();
    // The cache's list also holds the frames of earlier sheets. A frame name found in two sheets
    // is therefore listed once, under the first.
    std::set<std::string> seen;
    for (const std::string& sheet : sheets) {
        cache->addSpriteFramesWithFile(sheet);
        // Frames new since the sheets before belong to this one.
        std::vector<std::string> names;
        for (const std::string& name : cache->getSpriteFrameNames()) {
            if (seen.insert(name).second) {
                names.push_back(name);
            }
        }
        addPicturePages(pages, baseName(sheet), names, GalleryItem::Kind::SHEET_FRAME,
                        pictureCount);
    }
    addPicturePages(pages, "loose pictures", manifestLoosePictures(),
                    GalleryItem::Kind::PICTURE_FILE, pictureCount);
    addSoundPages(pages);
    return pages;
}

std::string GalleryCatalogue::folderOf(const std::string& name) {
    const size_t slash = name.find_last_of('/');
    // The slash stays in the folder, so cutting that many characters off the front leaves exactly
    // the file name.
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// Walks both names together, taking a whole run of digits as one step where both have one and a
// single character otherwise. The first difference decides.
bool GalleryCatalogue::naturalLess(const std::string& a, const std::string& b) {
    size_t i = 0;
    size_t j = 0;
    auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    while (i < a.size() && j < b.size()) {
        if (digit(a[i]) && digit(b[j])) {
            size_t endA = i;
            size_t endB = j;
            while (endA < a.size() && digit(a[endA])) {
                ++endA;
            }
            while (endB < b.size() && digit(b[endB])) {
                ++endB;
            }
            // Leading zeros aside, the longer run is the larger number.
            const std::string numberA = digitsWithoutLeadingZeros(a, i, endA);
            const std::string numberB = digitsWithoutLeadingZeros(b, j, endB);
            if (numberA.size() != numberB.size()) {
                return numberA.size() < numberB.size();
            }
            if (numberA != numberB) {
                // Both runs have the same length here, so text order is number order, and no
                // conversion can overflow on a long run.
                return numberA < numberB;
            }
            i = endA;
            j = endB;
        } else {
            if (a[i] != b[j]) {
                return a[i] < b[j];
            }
            ++i;
            ++j;
        }
    }
    // At least one name is used up here, so the one with nothing left comes first: "candy" before
    // "candy_1". "candy_01" and "candy_1" tie, and neither is less.
    return a.size() - i < b.size() - j;
}

std::string GalleryCatalogue::soundName(const std::string& file) {
    std::string name = baseName(file);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) {
        name.erase(dot);
    }
    const std::string prefix = "sound_";
    // A name shorter than the prefix compares unequal and is left whole.
    if (name.compare(0, prefix.size(), prefix) == 0) {
        name.erase(0, prefix.size());
    }
    return name;
}
