#pragma once

#include <string>

#include "engine/ui/UiPicture.h"
#include "engine/ui/Widget.h"

namespace qz {

// Characters cut from a character-map picture: a grid of cells itemWidth x itemHeight, read
// left to right and top to bottom, the first cell holding startChar. Characters the map lacks
// leave their cell empty.
class TextAtlas : public Widget {
  public:
    static TextAtlas* create();
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& startChar);

    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                     int itemHeight, const std::string& startChar);
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

  protected:
    TextAtlas() = default;

    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

  private:
    std::string _text;
    UiPicture _charMap;
    int _itemWidth = 0;
    int _itemHeight = 0;
    char _startChar = '0';
};

}  // namespace qz
