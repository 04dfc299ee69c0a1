#include "engine/ccb/LabelBMFontLoader.h"

#include <new>

#include "engine/base/FinishCreate.h"
#include "engine/ccb/CCBReader.h"
#include "engine/scene/Label.h"

namespace qz {

LabelBMFontLoader* LabelBMFontLoader::loader() {
    auto* loader = new (std::nothrow) LabelBMFontLoader();
    return finishCreate(loader, loader != nullptr);
}

Node* LabelBMFontLoader::createNode(Node*, const rapidjson::Value& json, CCBReader* reader) {
    std::string font;
    std::string text;
    // Stays in place when the key is absent, since readString then leaves its output alone.
    std::string alignment = "center";
    if (!readString(json, "font", &font, reader) || !readString(json, "text", &text, reader) ||
        !readString(json, "alignment", &alignment, reader)) {
        return nullptr;
    }
    // Catches both an absent font and one given as an empty string.
    if (font.empty()) {
        reader->fail("a label needs a \"font\"");
        return nullptr;
    }
    TextHAlignment align = TextHAlignment::CENTER;
    if (alignment == "left") {
        align = TextHAlignment::LEFT;
    } else if (alignment == "right") {
        align = TextHAlignment::RIGHT;
    } else if (alignment != "center") {
        reader->fail("\"alignment\" must be \"left\", \"center\" or \"right\"");
        return nullptr;
    }
    return Label::createWithBMFont(font, text, align);
}

}  // namespace qz
