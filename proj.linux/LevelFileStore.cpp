/*
 * Gives a level file played on its own a store beside the campaign's, named after the file and a
 * hash of its full path, and tells whether a level file is the campaign's own.
 */
#include "LevelFileStore.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

std::filesystem::path fullPath(const std::string& file) {
    std::error_code error;
    // Resolving links and relative parts first lets different spellings of one path reach the same
    // store.
    std::filesystem::path full = std::filesystem::weakly_canonical(file, error);
    return error ? std::filesystem::absolute(file, error) : full;
}

// FNV-1a: stable across builds and runs, which std::hash is not bound to be.
uint32_t hashOf(const std::string& text) {
    uint32_t hash = 2166136261u;
    for (const unsigned char c : text) {
        hash = (hash ^ c) * 16777619u;
    }
    return hash;
}

// The file's name as a store name can carry it: letters, digits, '-' and '_', at most 32.
std::string safeName(const std::filesystem::path& file) {
    std::string name;
    for (const unsigned char c : file.stem().string()) {
        if (name.size() == 32) {
            break;
        }
        name += std::isalnum(c) != 0 || c == '-' || c == '_' ? static_cast<char>(c) : '_';
    }
    return name.empty() ? "file" : name;
}

}  // namespace

std::string LevelFileStore::pathFor(const std::string& campaignStore,
                                    const std::string& levelFile) {
    const std::filesystem::path full = fullPath(levelFile);
    // Eight hex digits and the terminator.
    char hash[9];
    std::snprintf(hash, sizeof hash, "%08x", hashOf(full.string()));
    // The hash keeps apart files of the same name in different folders.
    const std::string name = "levels-" + safeName(full) + "-" + hash + ".db";
    return (std::filesystem::path(campaignStore).parent_path() / name).string();
}

bool LevelFileStore::isCampaign(const std::string& levelFile, const std::string& campaignLevels) {
    std::error_code error;
    // Compares the files themselves, not the spelling of their paths. An error, as when neither
    // exists, counts as not the campaign.
    return std::filesystem::equivalent(levelFile, campaignLevels, error) && !error;
}
