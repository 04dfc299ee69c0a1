#pragma once

#include <string>
#include <vector>

#include "GalleryCatalogue.h"
#include "engine/base/Types.h"
#include "engine/scene/Scene.h"

namespace qz {
class Event;
class Label;
class Text;
class Touch;
}  // namespace qz

// The asset gallery: one page of pictures (each with its name and size under it) or sounds at a
// time, previous and next buttons that wrap around, and the page number. Tapping a picture or
// a sound's row plays that sound, and the bottom line names what played.
class GalleryScene : public qz::Scene {
  public:
    static constexpr const char* TITLE_FONT = "res/fonts/fnt_commen.fnt";
    static constexpr const char* TEXT_FONT = "res/fonts/ui_font.ttf";
    static constexpr const char* PREVIOUS_PICTURE = "res/ui/Dialog/btn_orange.png";
    static constexpr const char* NEXT_PICTURE = "res/ui/Dialog/btn_green.png";

    // Null when there are no pages.
    static GalleryScene* create(std::vector<GalleryPage> pages);

    // Wraps around at either end.
    void showPage(int index);
    int getPageIndex() const { return _page; }
    int getPageCount() const { return static_cast<int>(_pages.size()); }

  private:
    struct TapTarget {
        qz::Rect area;
        GalleryItem item;
    };

    GalleryScene() = default;
    bool initWithPages(std::vector<GalleryPage> pages);
    void addChrome();
    void addPageButton(const std::string& picture, const std::string& title, float x, int step);
    void showPictures(const GalleryPage& page);
    void showSounds(const GalleryPage& page);
    void play(const GalleryItem& item);

    bool onTouchBegan(qz::Touch* touch, qz::Event* event);
    void onTouchEnded(qz::Touch* touch, qz::Event* event);
    // The index of the target under the point, or -1.
    int targetAt(const qz::Vec2& point) const;

    std::vector<GalleryPage> _pages;
    int _page = 0;
    // The current page's pictures or rows, replaced on every page change.
    qz::Node* _content = nullptr;
    std::vector<TapTarget> _targets;
    int _pressedTarget = -1;
    qz::Label* _title = nullptr;
    qz::Text* _folder = nullptr;
    qz::Text* _pageNumber = nullptr;
    qz::Text* _status = nullptr;
};
