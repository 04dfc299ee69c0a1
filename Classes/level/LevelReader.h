#pragma once

#include <string>

#include <rapidjson/document.h>

class Level;

// Reads one level object of the level file into a Level. Every value's type is checked before
// it is read, so a file of the wrong shape is refused instead of read as garbage.
class LevelReader {
  public:
    explicit LevelReader(const rapidjson::Value& object) : object_(object) {}

    // False, with what was wrong in `problem`, when the object is not a valid level.
    bool readInto(Level& level, std::string* problem);

  private:
    bool fail(const std::string& what);
    // Absent keys read as 0; present ones must be 32-bit integers without fraction or exponent.
    bool readOptionalInt(const char* key, int* value);
    bool readInt(const rapidjson::Value& value, const std::string& where, int* out);
    const rapidjson::Value* requireArray(const rapidjson::Value& parent, const char* key,
                                         const std::string& where, rapidjson::SizeType minSize);
    bool readGrid(Level& level);
    bool readTargets(Level& level);
    bool readScores(Level& level);
    void readColors(Level& level, int colorBits);

    const rapidjson::Value& object_;
    std::string problem_;
};
