/*
 * Draws one catalogue page at a time and plays the sound of whatever is tapped. The fixed parts
 * are made once, while each page change throws away a content node and builds a new one, filling a
 * list of tap areas alongside it. Touches are matched against that list rather than against the
 * nodes, so drawing and list must be built from the same rectangles. A press remembers an index
 * into the list, and the release plays the item only if it lands on the same one.
 */
#include "GalleryScene.h"

#include <algorithm>
#include <new>
#include <utility>

#include "data/SoundManager.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kWidth = 720.f;
constexpr float kGridTop = 1070.f;
constexpr float kGridBottom = 170.f;
constexpr int kPictureColumns = 3;
// Twelve pictures in 3 columns give 4 rows. The division drops a remainder, so the page size must
// stay a multiple of the columns or the last pictures land below the grid.
constexpr int kPictureRows = GalleryCatalogue::PICTURES_PER_PAGE / kPictureColumns;
constexpr int kSoundColumns = 2;
// Rounded up, so an odd count still gets a row for its last sound: 34 gives 17 rows, and 33 would
// too.
constexpr int kSoundRows = (GalleryCatalogue::SOUNDS_PER_PAGE + kSoundColumns - 1) / kSoundColumns;
constexpr float kGap = 8.f;
constexpr float kNameStripHeight = 52.f;
constexpr float kPicturePadding = 12.f;

const qz::Color4B kBackground(62, 52, 80, 255);
// Mid-toned, so that both white glows and dark outlines show.
const qz::Color4B kPictureCell(128, 116, 152, 255);
const qz::Color4B kEffectRow(214, 205, 230, 255);
const qz::Color4B kNameStrip(40, 32, 56, 255);
const qz::Color4B kTuneRow(250, 205, 130, 255);
const qz::Color4B kDarkText(40, 30, 55, 255);
const qz::Color4B kLightText(255, 255, 255, 255);
const qz::Color4B kDimText(200, 190, 220, 255);

qz::Text* makeText(const std::string& text, float size, const qz::Color4B& colour) {
    qz::Text* node = qz::Text::create(text, GalleryScene::TEXT_FONT, size);
    if (node != nullptr) {
        node->setTextColor(colour);
    }
    return node;
}

// Drawn at `scale`, or smaller when that is wider than the room it has.
void fitWidth(qz::Node* node, float maxWidth, float scale = 1.f) {
    // The content size does not include the node's scale, so fitting the same node again does not
    // shrink it further. With room for 680 and a scale of 0.5, a width of 800 stays at 0.5, while
    // 1600 is drawn at 0.425.
    const float width = node->getContentSize().width;
    node->setScale(width * scale > maxWidth ? maxWidth / width : scale);
}

// The folder is left off because the line at the top of the page already shows it.
std::string pictureName(const GalleryItem& item) {
    return item.name.substr(GalleryCatalogue::folderOf(item.name).size());
}

}  // namespace

GalleryScene* GalleryScene::create(std::vector<GalleryPage> pages) {
    auto* scene = new (std::nothrow) GalleryScene();
    if (scene != nullptr && scene->initWithPages(std::move(pages))) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool GalleryScene::initWithPages(std::vector<GalleryPage> pages) {
    // An empty list must stop here: showPage divides by the page count.
    if (pages.empty() || !init()) {
        return false;
    }
    _pages = std::move(pages);
    // The labels have to exist before showPage(0) below writes into them.
    addChrome();
    qz::EventListenerTouchOneByOne* listener = qz::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Both callbacks hold a bare pointer to the scene, so the listener is registered against this
    // same node and must not outlive it.
    listener->onTouchBegan = [this](qz::Touch* touch, qz::Event* event) {
        return onTouchBegan(touch, event);
    };
    listener->onTouchEnded = [this](qz::Touch* touch, qz::Event* event) {
        onTouchEnded(touch, event);
    };
    qz::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
    showPage(0);
    return true;
}

void GalleryScene::addChrome() {
    addChild(qz::LayerColor::create(kBackground));
    // The title is the one label the scene can do without; showPage checks for it again before
    // writing to it.
    _title = qz::Label::createWithBMFont(TITLE_FONT, " ", qz::TextHAlignment::CENTER);
    if (_title != nullptr) {
        _title->setPosition(kWidth / 2.f, 1148.f);
        addChild(_title);
    }
    _folder = makeText(" ", 26.f, kDimText);
    _folder->setPosition(kWidth / 2.f, 1094.f);
    addChild(_folder);
    _status = makeText("tap a picture or a sound to hear it", 24.f, kDimText);
    _status->setPosition(kWidth / 2.f, 136.f);
    addChild(_status);
    _pageNumber = makeText(" ", 30.f, kLightText);
    _pageNumber->setPosition(kWidth / 2.f, 60.f);
    addChild(_pageNumber);
    addPageButton(PREVIOUS_PICTURE, "< previous", 160.f, -1);
    addPageButton(NEXT_PICTURE, "next >", 560.f, 1);
}

void GalleryScene::addPageButton(const std::string& picture, const std::string& title, float x,
                                 int step) {
    qz::Button* button = qz::Button::create(picture);
    // Without its picture the button is simply left out, and the gallery still opens on its first
    // page.
    if (button == nullptr) {
        return;
    }
    button->setTitleFontName(TEXT_FONT);
    button->setTitleFontSize(36.f);
    button->setTitleText(title);
    button->setTitleColor(qz::Color3B(255, 255, 255));
    button->setScale(0.8f);
    button->setPosition(x, 60.f);
    // The page is read when the button is clicked, not when it is made, so one button serves every
    // page.
    button->addClickEventListener([this, step](qz::Ref*) { showPage(_page + step); });
    addChild(button);
}

void GalleryScene::showPage(int index) {
    const int count = getPageCount();
    // The remainder of a negative number is negative in C++, hence the second step. With 5 pages,
    // -1 gives -1, then 4, and stays 4; index 5 gives 0.
    _page = ((index % count) + count) % count;
    const GalleryPage& page = _pages[_page];
    if (_title != nullptr) {
        _title->setString(page.title);
        fitWidth(_title, kWidth - 40.f, 0.5f);
    }
    _folder->setString(page.isSoundPage()
                           ? std::to_string(SoundManager::kEffectCount) + " effects and " +
                                 std::to_string(SoundManager::kMusicCount) + " tunes"
                       : page.folder.empty() ? "(names without a folder)"
                                             : page.folder);
    _pageNumber->setString(std::to_string(_page + 1) + " / " + std::to_string(count));
    if (_content != nullptr) {
        _content->removeFromParent();
    }
    _content = qz::Node::create();
    addChild(_content);
    // The tap areas describe the page just removed. The pressed index points into that list, so it
    // is dropped as well, and a finger held down across the page change plays nothing when lifted.
    _targets.clear();
    _pressedTarget = -1;
    if (page.isSoundPage()) {
        showSounds(page);
    } else {
        showPictures(page);
    }
}

void GalleryScene::showPictures(const GalleryPage& page) {
    // With 3 columns and 4 rows a slot is 240 by 225. Less the gaps and the name strip, that
    // leaves 224 by 157 for the picture's cell.
    const float columnWidth = kWidth / kPictureColumns;
    const float rowHeight = (kGridTop - kGridBottom) / kPictureRows;
    const float cellWidth = columnWidth - 2.f * kGap;
    const float pictureHeight = rowHeight - 2.f * kGap - kNameStripHeight;
    for (size_t i = 0; i < page.items.size(); ++i) {
        const GalleryItem& item = page.items[i];
        // Slots fill left to right and then downwards, with y growing upwards. Item 4 is in column
        // 1 of the second row: left is 248 and bottom is 1070 - 450 + 8 = 628.
        const float left = static_cast<float>(i % kPictureColumns) * columnWidth + kGap;
        const float bottom =
            kGridTop - static_cast<float>(i / kPictureColumns + 1) * rowHeight + kGap;
        qz::LayerColor* cell = qz::LayerColor::create(kPictureCell, cellWidth, pictureHeight);
        cell->setPosition(left, bottom + kNameStripHeight);
        _content->addChild(cell);
        qz::LayerColor* strip = qz::LayerColor::create(kNameStrip, cellWidth, kNameStripHeight);
        strip->setPosition(left, bottom);
        _content->addChild(strip);

        qz::Sprite* sprite = item.kind == GalleryItem::Kind::SHEET_FRAME
                                 ? qz::Sprite::createWithSpriteFrameName(item.name)
                                 : qz::Sprite::create(item.name);
        // Stays as it is when the picture cannot be loaded; the cell, its name and its tap area
        // are still made.
        std::string size = "missing";
        if (sprite != nullptr) {
            const qz::Size natural = sprite->getContentSize();
            size = std::to_string(static_cast<int>(natural.width)) + " x " +
                   std::to_string(static_cast<int>(natural.height));
            // Shown at their own size unless that does not fit.
            const float room = std::min((cellWidth - 2.f * kPicturePadding) / natural.width,
                                        (pictureHeight - 2.f * kPicturePadding) / natural.height);
            // The tighter side decides, and the cap at 1 keeps small pictures from being blown up.
            // A 448 by 100 picture has room for 200 by 133, so it is drawn at about 0.45.
            sprite->setScale(std::min(1.f, room));
            sprite->setPosition(left + cellWidth / 2.f,
                                bottom + kNameStripHeight + pictureHeight / 2.f);
            _content->addChild(sprite);
        }
        qz::Text* name = makeText(pictureName(item), 22.f, kLightText);
        fitWidth(name, cellWidth - 8.f);
        name->setPosition(left + cellWidth / 2.f, bottom + 34.f);
        _content->addChild(name);
        qz::Text* dimensions = makeText(size, 17.f, kDimText);
        dimensions->setPosition(left + cellWidth / 2.f, bottom + 12.f);
        _content->addChild(dimensions);
        // The area covers the picture and its name strip, but not the gaps between cells.
        _targets.push_back(
            TapTarget{qz::Rect(left, bottom, cellWidth, pictureHeight + kNameStripHeight), item});
    }
}

void GalleryScene::showSounds(const GalleryPage& page) {
    const float columnWidth = kWidth / kSoundColumns;
    const float rowHeight = (kGridTop - kGridBottom) / kSoundRows;
    const float rowWidth = columnWidth - 2.f * kGap;
    for (size_t i = 0; i < page.items.size(); ++i) {
        const GalleryItem& item = page.items[i];
        // Down the first column, then the second.
        const float left = static_cast<float>(i / kSoundRows) * columnWidth + kGap;
        // With 17 rows of about 52.9, item 20 is the fourth row of the second column: left is 368
        // and bottom about 861. The 3 here and the 6 taken off the height leave an even gap around
        // each row.
        const float bottom = kGridTop - static_cast<float>(i % kSoundRows + 1) * rowHeight + 3.f;
        const bool tune = item.kind == GalleryItem::Kind::TUNE;
        qz::LayerColor* row =
            qz::LayerColor::create(tune ? kTuneRow : kEffectRow, rowWidth, rowHeight - 6.f);
        row->setPosition(left, bottom);
        _content->addChild(row);
        const std::string label = (tune ? "tune " : std::to_string(item.sound) + "  ") +
                                  GalleryCatalogue::soundName(item.name);
        qz::Text* text = makeText(label, 24.f, kDarkText);
        // Anchored at its left edge, so a long name that is scaled down still starts at the same
        // margin.
        text->setAnchorPoint(qz::Vec2(0.f, 0.5f));
        fitWidth(text, rowWidth - 24.f);
        text->setPosition(left + 12.f, bottom + (rowHeight - 6.f) / 2.f);
        _content->addChild(text);
        _targets.push_back(TapTarget{qz::Rect(left, bottom, rowWidth, rowHeight - 6.f), item});
    }
}

void GalleryScene::play(const GalleryItem& item) {
    std::string said;
    if (item.kind == GalleryItem::Kind::TUNE) {
        SoundManager::playBgMusic(static_cast<SoundManager::MusicKind>(item.sound));
        said = "playing the tune " + GalleryCatalogue::soundName(item.name);
    } else {
        // Pictures come this way too. Their name is a picture's, so the line names the effect from
        // the SoundManager's file for that number.
        const auto effect = static_cast<SoundManager::SoundEffect>(item.sound);
        SoundManager::playEffectSound(effect);
        said = "played effect " + std::to_string(item.sound) + " " +
               GalleryCatalogue::soundName(SoundManager::getEffectFileName(effect));
    }
    _status->setString(said);
    // Fitted again after every change, as the new text has another width; a short one goes back to
    // full size.
    fitWidth(_status, kWidth - 20.f);
}

int GalleryScene::targetAt(const qz::Vec2& point) const {
    for (size_t i = 0; i < _targets.size(); ++i) {
        if (_targets[i].area.containsPoint(point)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A touch that hits no target is not claimed, so its end is not reported here either.
bool GalleryScene::onTouchBegan(qz::Touch* touch, qz::Event*) {
    _pressedTarget = targetAt(touch->getLocation());
    return _pressedTarget >= 0;
}

void GalleryScene::onTouchEnded(qz::Touch* touch, qz::Event*) {
    // Sliding off before lifting the finger cancels the tap.
    if (_pressedTarget >= 0 && targetAt(touch->getLocation()) == _pressedTarget) {
        play(_targets[_pressedTarget].item);
    }
    _pressedTarget = -1;
}
