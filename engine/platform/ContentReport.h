#pragma once

#include <string>

namespace qz {

// One line on stderr per content file that cannot be used. A picture or sound is asked for
// again and again, often every frame; loaders ask hasFailed() first, so a file that failed is
// neither looked for, read nor reported again. All of it is forgotten when FileUtils' lookups
// change (search paths set, cached paths purged), since the file may be found then.
class ContentReport {
  public:
    // `name` is not in the search paths: who asked, which file, where it was looked for and what
    // the game does without it (`without`, as in "it stays silent").
    static void missing(const char* who, const std::string& name, const char* without);
    // `name` was found but its loader could not use it, and has said why.
    static void unusable(const std::string& name);
    // Reported missing or noted unusable since the lookups last changed.
    static bool hasFailed(const std::string& name);
};

}  // namespace qz
