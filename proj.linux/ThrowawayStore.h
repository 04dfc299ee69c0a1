#pragma once

#include <memory>
#include <string>

// A copy of the player's store in a folder of its own, removed again when this goes: a run that
// opens every level shows the player's progress and saves nothing of what it plays.
class ThrowawayStore {
  public:
    // The copy of `storeFile` (nothing when there is none yet); null, said on stderr, when no
    // folder for it could be made.
    static std::unique_ptr<ThrowawayStore> copyOf(const std::string& storeFile);
    ~ThrowawayStore();

    const std::string& file() const { return _file; }

    ThrowawayStore(const ThrowawayStore&) = delete;
    ThrowawayStore& operator=(const ThrowawayStore&) = delete;

  private:
    ThrowawayStore(std::string folder, std::string file);

    std::string _folder;
    std::string _file;
};
