#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace qz {

// Finds resource files by name in an ordered list of folders; the first folder holding the name
// wins. Relative folders are taken inside the default resource root.
class FileUtils {
  public:
    static FileUtils* getInstance();

    // Sets the folder that relative search paths are resolved against (relative to the working
    // directory when itself relative) and makes it the only search path, so call it first.
    void setDefaultResourceRootPath(const std::string& root);
    const std::string& getDefaultResourceRootPath() const { return _root; }

    // A path already listed is moved to the requested end instead of being listed twice.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // An absolute name is returned as is when the file exists; "" when no file is found.
    // A relative name found once is not looked for again until the search paths change or
    // purgeCachedPaths() is called, so a file removed or shadowed behind FileUtils' back in
    // the meantime goes unnoticed; one not found is looked for again every time.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;
    void purgeCachedPaths();
    // Changes whenever a lookup could give another answer than before (the search paths
    // changed or the cached paths were purged), so that caches of what was found can tell.
    unsigned getLookupGeneration() const { return _generation; }

  private:
    FileUtils();
    std::string resolveFolder(const std::string& path) const;

    std::string _root;
    std::vector<std::string> _searchPaths;
    // Relative name -> full path, of the files found with the current search paths.
    mutable std::unordered_map<std::string, std::string> _found;
    unsigned _generation = 0;
};

}  // namespace qz
