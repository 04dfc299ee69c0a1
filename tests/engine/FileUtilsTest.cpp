/*
 * Checks how FileUtils turns names into full paths and reads files, against a small tree written
 * afresh in a temporary directory for each test. The fixture makes that directory the resource
 * root; tests then add the search paths they need and look names up. "x.txt" lies in both "a" and
 * "b" with different contents, so the path or text that comes back tells which folder won.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;

namespace {

// The parent folders are made first, as a stream does not create them. The unnamed stream closes
// at the end of its statement, so the bytes can be read back once this returns. Binary mode keeps
// line endings as given.
void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The lookup state is process-wide, so each test leaves it as it found it.
class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/qz-fileutils-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _root = fs::path(pattern);
        writeFile(_root / "r.txt", "from root");
        writeFile(_root / "a" / "x.txt", "from a");
        writeFile(_root / "b" / "x.txt", "from b");
        writeFile(_root / "b" / "only-b.txt", "only b");
        _files = qz::FileUtils::getInstance();
        _savedRoot = _files->getDefaultResourceRootPath();
        _savedPaths = _files->getSearchPaths();
        _files->setDefaultResourceRootPath(_root.string());
    }
    void TearDown() override {
        // Root first, then paths: setting the root drops the added search paths, so the other
        // order would lose the restored list.
        _files->setDefaultResourceRootPath(_savedRoot);
        _files->setSearchPaths(_savedPaths);
        fs::remove_all(_root);
    }

    fs::path _root;
    qz::FileUtils* _files = nullptr;

  private:
    std::string _savedRoot;
    std::vector<std::string> _savedPaths;
};

TEST_F(FileUtilsTest, FirstSearchPathHoldingTheNameWins) {
    struct Add {
        std::string path;
        bool front;
    };
    struct Case {
        std::vector<Add> adds;
        std::string name;
        std::string folder;  // where it must be found; "-" for not found
    };
    const std::string absoluteB = (_root / "b").string();
    // Adding a path again moves it: b, a, b ends as a, b, and "x.txt" comes from "a". A front add
    // puts "b" ahead of "a". The last row adds nothing, so only the root is searched, and "x.txt"
    // is not directly in it.
    const Case cases[] = {
        {{{"a", false}, {"b", false}}, "x.txt", "a"},
        {{{"a", false}, {"b", false}}, "only-b.txt", "b"},
        {{{"a", false}, {"b", false}}, "r.txt", "."},
        {{{"a", false}, {"b", false}}, "missing.txt", "-"},
        {{{"a", false}, {"b", true}}, "x.txt", "b"},
        {{{"b", false}, {"a", false}, {"b", false}}, "x.txt", "a"},
        {{{absoluteB, false}}, "x.txt", "b"},
        {{}, "x.txt", "-"},
    };
    for (const Case& c : cases) {
        // Starts each case without the search paths of the one before; otherwise the last row
        // would still find "x.txt".
        _files->setDefaultResourceRootPath(_root.string());
        for (const Add& add : c.adds) {
            _files->addSearchPath(add.path, add.front);
        }
        // Normalising removes the "." folder, so a file in the root is expected as root/r.txt and
        // not root/./r.txt. Not found is an empty string.
        const std::string expected =
            c.folder == "-" ? "" : (_root / c.folder / c.name).lexically_normal().string();
        EXPECT_EQ(_files->fullPathForFilename(c.name), expected) << c.name << " in " << c.folder;
        EXPECT_EQ(_files->isFileExist(c.name), !expected.empty()) << c.name;
    }
}

// Level files and sounds are written while the game runs; a name looked for too early is found
// once written, and a purge lets a file that now shadows a found one win.
TEST_F(FileUtilsTest, FilesWrittenAfterALookupAreFound) {
    _files->addSearchPath("a");
    _files->addSearchPath("b");
    EXPECT_EQ(_files->fullPathForFilename("late.txt"), "");
    writeFile(_root / "b" / "late.txt", "late");
    EXPECT_EQ(_files->fullPathForFilename("late.txt"), (_root / "b" / "late.txt").string());

    // Finds the name in "b", the later path. The copy written next goes into "a", which is
    // searched first, so it wins once the remembered path is purged.
    EXPECT_EQ(_files->getStringFromFile("only-b.txt"), "only b");
    writeFile(_root / "a" / "only-b.txt", "shadow");
    _files->purgeCachedPaths();
    EXPECT_EQ(_files->getStringFromFile("only-b.txt"), "shadow");
}

TEST_F(FileUtilsTest, DefaultRootIsTheFirstSearchPath) {
    _files->addSearchPath("a");
    // Paths come back in full with a closing slash, and the relative "a" has been joined to the
    // root.
    const std::vector<std::string> expected = {_root.string() + "/", (_root / "a").string() + "/"};
    EXPECT_EQ(_files->getSearchPaths(), expected);
}

TEST_F(FileUtilsTest, AbsoluteNamesAreUsedAsTheyStand) {
    const std::string existing = (_root / "b" / "only-b.txt").string();
    EXPECT_EQ(_files->fullPathForFilename(existing), existing);
    // The file exists in "b" but not under this full name, so the result is empty.
    EXPECT_EQ(_files->fullPathForFilename((_root / "a" / "only-b.txt").string()), "");
}

TEST_F(FileUtilsTest, ReadsTextAndBytes) {
    // The length is given because the leading zero byte would otherwise end the string at once.
    // The \r\n pair would show up any line ending conversion.
    const std::string bytes("\x00\xff\r\n\x7f", 5);
    writeFile(_root / "a" / "blob.bin", bytes);
    _files->addSearchPath("a");

    EXPECT_EQ(_files->getStringFromFile("x.txt"), "from a");
    EXPECT_EQ(_files->getDataFromFile("blob.bin"),
              std::vector<uint8_t>(bytes.begin(), bytes.end()));
    // A missing file reads as empty, the same result as a file with no bytes; isFileExist tells
    // them apart.
    EXPECT_EQ(_files->getStringFromFile("missing.txt"), "");
    EXPECT_TRUE(_files->getDataFromFile("missing.txt").empty());
}

}  // namespace
