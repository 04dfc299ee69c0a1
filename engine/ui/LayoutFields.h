#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/base/Types.h"

namespace qz {

// Typed reads of one JSON object of a layout file, which is parsed with numbers kept as text
// (so no number can trip the parser). A read of an absent key leaves the value alone and
// succeeds; a value of the wrong kind notes the first problem, with where it was found, and
// fails.
class LayoutFields {
  public:
    // `where` names the object in messages; `problem` collects the first problem of a file.
    LayoutFields(const rapidjson::Value& object, std::string where, std::string& problem);

    // False when the value is not an object or holds a key not allowed.
    bool checkKeys(const std::vector<const char*>& allowed);

    bool has(const char* key) const;
    bool readString(const char* key, std::string& out);
    bool readNumber(const char* key, float& out);
    bool readInt(const char* key, int& out, int min, int max);
    bool readBool(const char* key, bool& out);
    // [x, y]
    bool readVec2(const char* key, Vec2& out);
    // A number for both axes, or [x, y].
    bool readScale(const char* key, Vec2& out);
    // [r, g, b] with 0-255 channels.
    bool readColor3(const char* key, Color3B& out);
    // [r, g, b, a]
    bool readColor4(const char* key, Color4B& out);
    // Null when absent or not an array (a problem then).
    const rapidjson::Value* array(const char* key);
    const rapidjson::Value* object(const char* key);

    bool fail(const std::string& what);
    const std::string& where() const { return _where; }

    // A value the parser kept as text, read as a number within the range of a float.
    static bool toNumber(const rapidjson::Value& value, double& out);

  private:
    const rapidjson::Value* find(const char* key) const;
    bool readNumbers(const char* key, float* out, int count, const char* shape);
    bool readChannels(const char* key, uint8_t* out, int count, const char* shape);

    const rapidjson::Value& _object;
    std::string _where;
    std::string& _problem;
};

}  // namespace qz
