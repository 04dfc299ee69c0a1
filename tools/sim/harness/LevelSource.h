#pragma once

#include <memory>
#include <ostream>
#include <string>

class Level;

// The levels of one level file, read through the game's own catalogue.
class LevelSource {
  public:
    // False when the file cannot be read or holds no levels; the reason is written to `err`
    // (the catalogue reports a JSON error on stderr itself).
    bool open(const std::string& file, std::ostream& err);
    int count() const;
    // A fresh play of level `number`, from 1; null, with the reason in `problem`, when the level
    // is not playable.
    std::unique_ptr<Level> make(int number, std::string* problem = nullptr) const;

  private:
    std::string _file;
};
