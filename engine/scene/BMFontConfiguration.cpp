/*
 * Turns BMFont text files into glyph, kerning and page tables and shares one parsed object per
 * full path. getOrLoad resolves the name, looks in the cache and, on a miss, runs parse, which
 * takes the file line by line through splitLine and readInt and then hands the page names to
 * loadPages. Glyphs are checked against their pages there, at the end, because the lines may come
 * in any order. A font enters the cache after all of this has succeeded, so lookups on a cached
 * font work on complete tables.
 */
#include "engine/scene/BMFontConfiguration.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <sstream>
#include <utility>

#include "engine/platform/FileUtils.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/TextureCache.h"

namespace qz {

namespace {

// Parsed fonts by full path; never destroyed, so they stay reachable until the process ends.
std::unordered_map<std::string, BMFontConfiguration*>& cache() {
    // Built on first use, so it does not depend on the order in which static objects of other
    // files are set up.
    static auto* fonts = new std::unordered_map<std::string, BMFontConfiguration*>();
    return *fonts;
}

// One line: a tag, then key=value pairs; a value may be quoted and hold spaces.
struct Line {
    std::string tag;
    std::vector<std::pair<std::string, std::string>> fields;

    // The first match wins when a key is repeated. The pointer reaches into fields, so it is good
    // only while this Line lives unchanged.
    const std::string* find(const char* key) const {
        for (const auto& field : fields) {
            if (field.first == key) {
                return &field.second;
            }
        }
        return nullptr;
    }
};

// For example, page id=0 file="a b.png" gives the tag "page" and the fields (id, 0) and (file, a
// b.png). A key without '=' gets an empty value, and an unclosed quote runs to the end of the
// line.
Line splitLine(const std::string& text) {
    Line line;
    size_t i = 0;
    auto skipSpace = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) {
            ++i;
        }
    };
    skipSpace();
    while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
        line.tag += text[i++];
    }
    // Spaces are skipped before each test, so trailing blanks or the '\r' of a Windows line end
    // finish the loop instead of adding an empty field.
    while (skipSpace(), i < text.size()) {
        std::string key;
        while (i < text.size() && text[i] != '=' && text[i] != ' ' && text[i] != '\t') {
            key += text[i++];
        }
        std::string value;
        if (i < text.size() && text[i] == '=') {
            ++i;
            const bool quoted = i < text.size() && text[i] == '"';
            if (quoted) {
                ++i;
            }
            while (
                i < text.size() &&
                (quoted ? text[i] != '"' : text[i] != ' ' && text[i] != '\t' && text[i] != '\r')) {
                value += text[i++];
            }
            // Steps over the closing quote, which would otherwise become the start of the next
            // key.
            if (quoted && i < text.size()) {
                ++i;
            }
        }
        line.fields.emplace_back(std::move(key), std::move(value));
    }
    return line;
}

// Reads an integer field; `error` names the field when it is absent or not a number.
bool readInt(const Line& line, const char* key, long& out, std::string& error) {
    const std::string* value = line.find(key);
    if (value == nullptr || value->empty()) {
        error = line.tag + " has no " + key;
        return false;
    }
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old value would look
    // like a fault here.
    errno = 0;
    out = std::strtol(value->c_str(), &end, 10);
    // The end check refuses values such as "12px", where parsing stops at the 'p'. The limit of
    // 1048576 either way keeps each number exact when it is later stored as a float.
    if (*end != '\0' || errno != 0 || out < -(1L << 20) || out > (1L << 20)) {
        error = line.tag + " has a bad " + key + " \"" + *value + "\"";
        return false;
    }
    return true;
}

// Keeps the slash, so "fonts/a.fnt" gives "fonts/" and a file name can be appended directly. A
// path without a slash gives an empty prefix.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The first character fills the upper 32 bits, so the pairs (65, 86) and (86, 65) get different
// keys. The cast must come before the shift, since shifting a 32-bit value by 32 is undefined.
uint64_t kerningKey(uint32_t first, uint32_t second) {
    return (uint64_t(first) << 32) | second;
}

}  // namespace

// The result is borrowed from the cache: a caller that keeps it past purgeCache must retain it, as
// Label does. Failures are not cached, so asking again for a broken font reads it again.
BMFontConfiguration* BMFontConfiguration::getOrLoad(const std::string& fntFile) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fntFile);
    if (fullPath.empty()) {
        std::fprintf(stderr,
                     "qz::BMFontConfiguration: font \"%s\" not found in the search paths; check "
                     "the name or add its folder as a search path\n",
                     fntFile.c_str());
        return nullptr;
    }
    auto it = cache().find(fullPath);
    if (it != cache().end()) {
        return it->second;
    }
    auto* font = new (std::nothrow) BMFontConfiguration();
    if (font == nullptr) {
        return nullptr;
    }
    // Must be set before parse, because loadPages looks for the page images in this path's folder.
    font->_path = fullPath;
    std::string error;
    if (!font->parse(FileUtils::getInstance()->getStringFromFile(fullPath), error)) {
        std::fprintf(stderr,
                     "qz::BMFontConfiguration: font \"%s\": %s; expected the BMFont text "
                     "format\n",
                     fntFile.c_str(), error.c_str());
        // The destructor then also releases the pages that were loaded before the fault.
        font->release();
        return nullptr;
    }
    // The reference from creation passes to the cache and is given up in purgeCache.
    cache().emplace(fullPath, font);
    return font;
}

// Fonts that a label has retained live on outside the cache; the next getOrLoad for their path
// parses a new object.
void BMFontConfiguration::purgeCache() {
    for (auto& entry : cache()) {
        entry.second->release();
    }
    cache().clear();
}

BMFontConfiguration::~BMFontConfiguration() {
    for (Texture2D* page : _pages) {
        if (page != nullptr) {
            page->release();
        }
    }
}

// The pointer stays good as long as the font does, since the glyph table is not changed after
// parsing.
const BMFontGlyph* BMFontConfiguration::findGlyph(uint32_t id) const {
    auto it = _glyphs.find(id);
    return it != _glyphs.end() ? &it->second : nullptr;
}

float BMFontConfiguration::getKerning(uint32_t first, uint32_t second) const {
    auto it = _kerning.find(kerningKey(first, second));
    return it != _kerning.end() ? it->second : 0.f;
}

// Reads up to the first fault and puts its line number, counted from 1, before the message. A
// repeated char or kerning pair replaces the earlier one.
bool BMFontConfiguration::parse(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    std::vector<std::string> pageFiles;
    bool haveCommon = false;
    for (int number = 1; std::getline(in, raw); ++number) {
        const Line line = splitLine(raw);
        std::string fault;
        bool ok = true;
        if (line.tag == "common") {
            long lineHeight = 0;
            long base = 0;
            ok = readInt(line, "lineHeight", lineHeight, fault) &&
                 readInt(line, "base", base, fault);
            if (ok && lineHeight <= 0) {
                ok = false;
                fault = "common has a lineHeight that is not positive";
            }
            _lineHeight = static_cast<float>(lineHeight);
            _base = static_cast<float>(base);
            haveCommon = true;
        } else if (line.tag == "page") {
            long id = 0;
            const std::string* file = line.find("file");
            ok = readInt(line, "id", id, fault);
            if (ok && (id < 0 || id > 255 || file == nullptr || file->empty())) {
                ok = false;
                fault = "page needs an id from 0 to 255 and a file";
            }
            if (ok) {
                // Pages may come in any order: id 2 on its own makes three slots and leaves 0 and
                // 1 empty, which loadPages reports as missing unless later lines fill them.
                if (pageFiles.size() <= static_cast<size_t>(id)) {
                    pageFiles.resize(static_cast<size_t>(id) + 1);
                }
                pageFiles[static_cast<size_t>(id)] = *file;
            }
        } else if (line.tag == "char") {
            long v[9] = {};
            static const char* const keys[9] = {"id",      "x",       "y",        "width", "height",
                                                "xoffset", "yoffset", "xadvance", "page"};
            // Stops at the first bad field, so the message names that one.
            for (int k = 0; ok && k < 9; ++k) {
                ok = readInt(line, keys[k], v[k], fault);
            }
            // The offsets and the advance, v[5] to v[7], are left out because they may rightly be
            // negative.
            if (ok && (v[0] < 0 || v[1] < 0 || v[2] < 0 || v[3] < 0 || v[4] < 0 || v[8] < 0)) {
                ok = false;
                fault = "char has a negative id, position, size or page";
            }
            if (ok) {
                BMFontGlyph glyph;
                glyph.rect = Rect(float(v[1]), float(v[2]), float(v[3]), float(v[4]));
                glyph.xOffset = float(v[5]);
                glyph.yOffset = float(v[6]);
                glyph.xAdvance = float(v[7]);
                glyph.page = static_cast<int>(v[8]);
                _glyphs[static_cast<uint32_t>(v[0])] = glyph;
            }
        } else if (line.tag == "kerning") {
            long first = 0, second = 0, amount = 0;
            ok = readInt(line, "first", first, fault) && readInt(line, "second", second, fault) &&
                 readInt(line, "amount", amount, fault);
            if (ok && (first < 0 || second < 0)) {
                ok = false;
                fault = "kerning has a negative character id";
            }
            if (ok) {
                _kerning[kerningKey(uint32_t(first), uint32_t(second))] = float(amount);
            }
        } else if (!line.tag.empty() && line.tag != "info" && line.tag != "chars" &&
                   line.tag != "kernings") {
            ok = false;
            fault = "unknown line \"" + line.tag + "\"";
        }
        if (!ok) {
            error = "line " + std::to_string(number) + ": " + fault;
            return false;
        }
    }
    if (!haveCommon) {
        error = "no common line with lineHeight";
        return false;
    }
    return loadPages(pageFiles, error);
}

bool BMFontConfiguration::loadPages(const std::vector<std::string>& files, std::string& error) {
    if (files.empty()) {
        error = "no page line";
        return false;
    }
    for (size_t id = 0; id < files.size(); ++id) {
        Texture2D* page = files[id].empty()
                              ? nullptr
                              : TextureCache::getInstance()->addImage(folderOf(_path) + files[id]);
        if (page == nullptr) {
            error = files[id].empty() ? "page " + std::to_string(id) + " is missing"
                                      : "page image \"" + files[id] + "\" cannot be loaded";
            return false;
        }
        // Retained one by one, so after a failure part way _pages holds exactly the pages the
        // destructor has to release.
        page->retain();
        _pages.push_back(page);
    }
    // After this check a glyph's page can index _pages without a test, which getPage relies on. A
    // glyph may touch the edge: x 240 with width 16 fits a page 256 wide, width 17 does not.
    for (const auto& entry : _glyphs) {
        const BMFontGlyph& glyph = entry.second;
        if (static_cast<size_t>(glyph.page) >= _pages.size()) {
            error = "char " + std::to_string(entry.first) + " is on page " +
                    std::to_string(glyph.page) + ", which the font lacks";
            return false;
        }
        const Texture2D* page = _pages[static_cast<size_t>(glyph.page)];
        if (glyph.rect.getMaxX() > page->getPixelsWide() ||
            glyph.rect.getMaxY() > page->getPixelsHigh()) {
            error = "char " + std::to_string(entry.first) + " leaves its page image";
            return false;
        }
    }
    return true;
}

}  // namespace qz
