/*
 * Remembers which content names failed, so that each is reported once per FileUtils lookup
 * generation. The set is reached only through failedNames(), which empties it when the generation
 * has moved on.
 */
#include "engine/platform/ContentReport.h"

#include <cstdio>
#include <set>

#include "engine/platform/FileUtils.h"

namespace qz {

namespace {

// The names that failed, for the lookups of one FileUtils generation.
std::set<std::string>& failedNames() {
    static std::set<std::string> names;
    static unsigned generation = 0;
    // Compared on each access, so FileUtils needs no call back into this code when its search
    // paths change.
    const unsigned current = FileUtils::getInstance()->getLookupGeneration();
    if (current != generation) {
        names.clear();
        generation = current;
    }
    return names;
}

std::string searchPathList() {
    std::string list;
    for (const std::string& folder : FileUtils::getInstance()->getSearchPaths()) {
        list += (list.empty() ? "\"" : ", \"") + folder + "\"";
    }
    return list.empty() ? "(none)" : list;
}

}  // namespace

void ContentReport::missing(const char* who, const std::string& name, const char* without) {
    // insert() tells in one step whether the name is new; one already noted by unusable() is not
    // reported either.
    if (!failedNames().insert(name).second) {
        return;
    }
    // A full path was looked for there only.
    const std::string where =
        name.front() == '/' ? std::string() : " in the resource folders " + searchPathList();
    std::fprintf(stderr,
                 "%s: \"%s\" not found%s; %s. Restore the file or reinstall the game's "
                 "resources\n",
                 who, name.c_str(), where.c_str(), without);
}

void ContentReport::unusable(const std::string& name) {
    failedNames().insert(name);
}

bool ContentReport::hasFailed(const std::string& name) {
    return failedNames().count(name) != 0;
}

}  // namespace qz
