#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qz {

// One value of an Apple XML property list, as sprite sheets and particle files are written: a
// dict, array, string, integer, real or boolean. parse() reads only that subset of XML and refuses
// anything else (data, date, CDATA, DTD declarations, entities beyond the five of XML and
// character references), so a broken file is said plainly instead of being half read.
class PropertyList {
  public:
    enum class Type { Dict, Array, String, Integer, Real, Boolean };

    // Far above any sheet or effect, and small enough that a hostile file costs little.
    static constexpr size_t MOST_BYTES = 4u << 20;
    static constexpr int MOST_DEPTH = 64;

    // Reads the document `text` into `root`. False when it is refused: `problem` is then one
    // line, "what is wrong at line L, column C (byte offset N)", for the caller to prefix with
    // the file.
    static bool parse(const std::string& text, PropertyList& root, std::string& problem);

    Type type() const { return _type; }

    // A dict's value under `key`; null when there is none or this is not a dict.
    const PropertyList* find(const std::string& key) const;
    // Items of an array, values of a dict (in file order, beside keys()).
    const std::vector<PropertyList>& items() const { return _items; }
    const std::vector<std::string>& keys() const { return _keys; }

    // What a string, integer, real or boolean holds; the defaults for other types.
    const std::string& text() const { return _text; }
    int64_t integer() const { return _integer; }
    double real() const { return _real; }
    bool boolean() const { return _boolean; }

  private:
    friend class PropertyListParser;

    Type _type = Type::Dict;
    std::vector<std::string> _keys;
    std::vector<PropertyList> _items;
    std::string _text;
    int64_t _integer = 0;
    double _real = 0;
    bool _boolean = false;
};

}  // namespace qz
