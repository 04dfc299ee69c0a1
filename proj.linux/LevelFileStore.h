#pragma once

#include <string>

// Progress won on a level file of one's own is kept in a store of that file's, beside the
// campaign's, so that level 1 of a designer's file never stands for level 1 of the campaign.
class LevelFileStore {
  public:
    // The store for `levelFile` in the folder of `campaignStore`: "levels-<name>-<hash>.db", the
    // hash taken of the file's full path, so that two files of one name stay apart.
    static std::string pathFor(const std::string& campaignStore, const std::string& levelFile);
    // Whether `levelFile` is the campaign's own `campaignLevels` (then its progress is the
    // campaign's).
    static bool isCampaign(const std::string& levelFile, const std::string& campaignLevels);
};
