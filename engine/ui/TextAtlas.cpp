/*
 * Draws a string as a row of equal cells cut from one picture. setProperty() loads the picture and
 * keeps the cell size and first character, then setString() keeps the text and sizes the widget to
 * it. draw() works out each character's cell from those values on every call and hands it to
 * UiPicture as fractions of the picture, so a changed text needs no other update.
 */
#include "engine/ui/TextAtlas.h"

#include <new>

#include "engine/base/FinishCreate.h"

namespace qz {

TextAtlas* TextAtlas::create() {
    auto* atlas = new (std::nothrow) TextAtlas();
    return finishCreate(atlas, atlas != nullptr && atlas->init());
}

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& startChar) {
    TextAtlas* atlas = create();
    if (atlas != nullptr) {
        atlas->setProperty(text, charMapFile, itemWidth, itemHeight, startChar);
    }
    return atlas;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                            int itemHeight, const std::string& startChar) {
    _charMap.load(charMapFile);
    // A negative size is stored as 0, the value draw() tests for before it divides by it.
    _itemWidth = itemWidth > 0 ? itemWidth : 0;
    _itemHeight = itemHeight > 0 ? itemHeight : 0;
    _startChar = startChar.empty() ? '0' : startChar[0];
    _text.clear();
    setString(text);
}

void TextAtlas::setString(const std::string& text) {
    _text = text;
    adaptSizeTo(Size(static_cast<float>(_itemWidth) * static_cast<float>(_text.size()),
                     static_cast<float>(_itemHeight)));
}

void TextAtlas::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    const Size map = _charMap.getSize();
    if (_itemWidth == 0 || _itemHeight == 0 || map.width < _itemWidth || map.height < _itemHeight) {
        return;
    }
    // Only whole cells count: a map 100 wide with cells 32 wide has 3 columns, and the last 4
    // units are not used.
    const int columns = static_cast<int>(map.width) / _itemWidth;
    const int rows = static_cast<int>(map.height) / _itemHeight;
    const Color4B color = getDisplayedColor4B();
    for (size_t i = 0; i < _text.size(); ++i) {
        // Both bytes are taken as unsigned so that those above 127 stay positive. Counted from
        // '0', '7' is cell 7, which in a map of 4 columns lies in column 3 of row 1, both counted
        // from 0.
        const int cell =
            static_cast<unsigned char>(_text[i]) - static_cast<unsigned char>(_startChar);
        if (cell < 0 || cell >= columns * rows) {
            continue;
        }
        UvRect part;
        part.left = static_cast<float>((cell % columns) * _itemWidth) / map.width;
        part.right = part.left + static_cast<float>(_itemWidth) / map.width;
        part.top = static_cast<float>((cell / columns) * _itemHeight) / map.height;
        part.bottom = part.top + static_cast<float>(_itemHeight) / map.height;
        const Rect local(static_cast<float>(i) * _itemWidth, 0.f, static_cast<float>(_itemWidth),
                         static_cast<float>(_itemHeight));
        _charMap.draw(renderer, nodeToWorld, local, color, part);
    }
}

Widget* TextAtlas::createCloneInstance() const {
    return TextAtlas::create();
}

void TextAtlas::copySpecialProperties(const Widget* model) {
    if (const auto* atlas = dynamic_cast<const TextAtlas*>(model)) {
        // Nothing is resized here, because clone() copies the content size before it calls this.
        _charMap = atlas->_charMap;
        _itemWidth = atlas->_itemWidth;
        _itemHeight = atlas->_itemHeight;
        _startChar = atlas->_startChar;
        _text = atlas->_text;
    }
}

}  // namespace qz
