#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace qz {

class Texture2D;

// One character of a bitmap font, in pixels; rect is measured from its page's top-left.
struct BMFontGlyph {
    Rect rect;
    float xOffset = 0.f;
    float yOffset = 0.f;
    float xAdvance = 0.f;
    int page = 0;
};

// A bitmap font in the AngelCode BMFont text format with its page images, parsed once per file.
class BMFontConfiguration : public Ref {
  public:
    // Null, with one line on stderr naming the file and the fault, when the file is missing or
    // malformed or a page image cannot be loaded. The cache keeps one reference.
    static BMFontConfiguration* getOrLoad(const std::string& fntFile);
    static void purgeCache();
    ~BMFontConfiguration() override;

    const std::string& getPath() const { return _path; }
    float getLineHeight() const { return _lineHeight; }
    float getBase() const { return _base; }
    // Null for a character the font lacks.
    const BMFontGlyph* findGlyph(uint32_t id) const;
    float getKerning(uint32_t first, uint32_t second) const;
    Texture2D* getPage(int id) const { return _pages[static_cast<size_t>(id)]; }

  private:
    BMFontConfiguration() = default;
    // False with `error` set on the first fault.
    bool parse(const std::string& text, std::string& error);
    bool loadPages(const std::vector<std::string>& files, std::string& error);

    std::string _path;
    float _lineHeight = 0.f;
    float _base = 0.f;
    std::vector<Texture2D*> _pages;
    std::unordered_map<uint32_t, BMFontGlyph> _glyphs;
    std::unordered_map<uint64_t, float> _kerning;
};

}  // namespace qz
