// Hostile layout, effect and skeleton files: each loader gives null and one line naming the file
// and the fault, and never reads a value of the wrong type or a number beyond a float.
#include "RenderTestSupport.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/ccb/CCBReader.h"
#include "engine/ccb/NodeLoaderLibrary.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SkeletonAnimationData.h"
#include "engine/ui/LayoutLoader.h"

namespace qz {
namespace {

// A loader by the shape of a small valid file: NUMBER and NAME mark a float and a string it
// reads.
struct Loader {
    const char* name;
    const char* file;
    // Each marker stands here once, in capitals, so it cannot be mistaken for the "name" key
    // beside it.
    const char* valid;
    // What it says of a string where the number belongs.
    const char* wrongTypeSays;
    // True when the file at `path` loaded.
    std::function<bool(const std::string& path)> load;
};

// The entries hide three different interfaces behind one yes or no. For the skeleton the number is
// a duration, so a wrong type is reported as a missing positive duration and not as a value that
// must be a number.
const Loader kLoaders[] = {
    {"Layout", "hostile.csb",
     R"({"version": 1, "root": {"type": "Node", "name": "NAME", "rotation": NUMBER}})",
     "\"rotation\" must be a number",
     [](const std::string& path) { return LayoutLoader::createNode(path) != nullptr; }},
    {"Effect", "hostile.ccbi", R"({"root": {"class": "Node", "name": "NAME", "rotation": NUMBER}})",
     "\"rotation\" must be a number",
     [](const std::string& path) {
         // The reader is counted by reference and starts with the one made by new, so the result
         // is compared with null before the release that may end the reader.
         auto* reader = new CCBReader(NodeLoaderLibrary::newDefaultNodeLoaderLibrary());
         const bool loaded = reader->readNodeGraphFromFile(path) != nullptr;
         reader->release();
         return loaded;
     }},
    {"Skeleton", "hostile.json",
     R"({"parts": [{"name": "NAME", "frame": "x.png"}],
         "animations": {"a": {"duration": NUMBER, "tracks": []}}})",
     "needs a positive \"duration\"",
     [](const std::string& path) {
         SkeletonAnimationData data;
         return SkeletonAnimationData::load(path, path + ".atlas", &data);
     }},
};

// Works on its own copy of the text. Both markers have to be present: replacing at a position that
// was not found throws std::out_of_range.
std::string filled(std::string text, const std::string& number, const std::string& name) {
    text.replace(text.find("NUMBER"), 6, number);
    text.replace(text.find("NAME"), 4, name);
    return text;
}

struct Hostile {
    const char* name;
    // The file's text made from the loader's valid file.
    std::function<std::string(const Loader&)> text;
    // Part of the one line; null for the valid file, which loads without a word.
    std::function<const char*(const Loader&)> says;
};

// The value is pasted in as raw JSON, so "\"big\"" becomes a string and "[1]" an array. The lambda
// keeps only the pointer, which holds because the table passes literals.
std::function<std::string(const Loader&)> number(const char* value) {
    return [value](const Loader& loader) { return filled(loader.valid, value, "x"); };
}

// For faults whose wording is the same whichever loader reads the file.
std::function<const char*(const Loader&)> saying(const char* part) {
    return [part](const Loader&) { return part; };
}

// The multiplier is odd, so every run of 256 bytes holds each byte value once. The first byte is
// 0, which is the fault the table expects to be named. The largest product, 4095 * 7919, fits an
// int.
std::string binaryGarbage(const Loader&) {
    std::string bytes;
    for (int i = 0; i < 4096; ++i) {
        bytes += static_cast<char>((i * 7919) % 256);
    }
    return bytes;
}

// The number rows fail at different limits: 1e400 is too big even for a double, -1e39 fits a
// double but not a float, and the long exponents are refused by their digit count, even the
// negative one whose value would be practically zero. "\"1e300\"" must be reported as a wrong
// type, since it is a string whatever it spells. The five mebibytes are spaces before the
// template, whose unfilled markers do not matter because the size is refused first.
const Hostile kHostile[] = {
    {"Valid", number("1"), nullptr},
    {"Empty", [](const Loader&) { return std::string(); }, saying("empty")},
    {"Truncated",
     [](const Loader& l) {
         const std::string text = filled(l.valid, "1", "x");
         return text.substr(0, text.size() / 2);
     },
     saying("not JSON: ")},
    {"TrailingGarbage", [](const Loader& l) { return filled(l.valid, "1", "x") + "}"; },
     saying("not JSON: The document root must not be followed by other values")},
    {"MillionNestedBrackets", [](const Loader&) { return std::string(1000000, '['); },
     saying("brackets nest deeper than 256 levels")},
    {"OneEFourHundred", number("1e400"), saying("the number 1e400 in [")},
    {"BeyondAFloat", number("-1e39"), saying("is outside the range of a float")},
    {"HugeExponent", number("1e99999999999"), saying("has an exponent of more than 4 digits")},
    {"HugeNegativeExponent", number("0.5e-99999999999"), saying("has an exponent of more")},
    {"InvalidUtf8", [](const Loader& l) { return filled(l.valid, "1", "\xff\xfe"); },
     saying("not UTF-8")},
    {"BinaryGarbage", binaryGarbage, saying("a zero byte")},
    {"FiveMebibytes", [](const Loader& l) { return std::string(5u << 20, ' ') + l.valid; },
     saying("larger than 4 MiB")},
    {"AString", number("\"big\""), [](const Loader& l) { return l.wrongTypeSays; }},
    {"AStringSpellingAHugeNumber", number("\"1e300\""),
     [](const Loader& l) { return l.wrongTypeSays; }},
    {"AnArray", number("[1]"), [](const Loader& l) { return l.wrongTypeSays; }},
};

class HostileJsonFilesTest : public RenderFixture {};

// Runs each loader against each kind of file. The capture encloses just the load call, so the text
// compared is what the loader itself wrote to stderr.
TEST_F(HostileJsonFilesTest, EveryLoaderGivesNullAndOneLineNamingTheFileAndTheFault) {
    for (const Loader& loader : kLoaders) {
        for (const Hostile& hostile : kHostile) {
            const std::string what = std::string(loader.name) + " " + hostile.name;
            const std::string path = writeTemp(loader.file, hostile.text(loader));
            // Needed by the skeleton loader, which also takes an atlas path; with a valid empty
            // atlas, the fault reported is the one in the skeleton file.
            writeTemp(std::string(loader.file) + ".atlas", "{\"sheets\": []}");
            // The name that failed before holds new content: let the loaders look again.
            FileUtils::getInstance()->purgeCachedPaths();
            ::testing::internal::CaptureStderr();
            const bool loaded = loader.load(path);
            const std::string said = ::testing::internal::GetCapturedStderr();
            // The valid file proves that the template loads and does so silently; without it, a
            // broken template would make the other rows pass for the wrong reason.
            if (!hostile.says) {
                EXPECT_TRUE(loaded) << what << ": " << said;
                EXPECT_EQ(said, "") << what;
                continue;
            }
            EXPECT_FALSE(loaded) << what;
            // The first line break must be the last character, so the message is exactly one line.
            // Empty output would pass here as well, because 0 - 1 equals npos, but it fails the
            // search for the path below.
            EXPECT_EQ(said.find('\n'), said.size() - 1) << what << ": " << said;
            EXPECT_NE(said.find(path), std::string::npos) << what << ": " << said;
            EXPECT_NE(said.find(hostile.says(loader)), std::string::npos) << what << ": " << said;
        }
    }
}

// A font this large would ask for gigabytes of bitmap when the text is drawn.
TEST_F(HostileJsonFilesTest, ALayoutTextOrButtonTitleHasAFontSizeItCanDraw) {
    for (const char* widget : {R"("type": "Text", "text": "a", "fontSize": )",
                               R"("type": "Button", "title": "a", "fontSize": )"}) {
        // 0 is the excluded lower end and 513 the first whole size past the upper one. The last
        // value does not fit a 32-bit integer, so it must be refused before any narrowing could
        // turn it into a small size.
        for (const char* size : {"0", "513", "21474", "214748364832"}) {
            const std::string path = writeTemp(
                "font.csb", std::string(R"({"version": 1, "root": {)") + widget + size + "}}");
            FileUtils::getInstance()->purgeCachedPaths();
            ::testing::internal::CaptureStderr();
            EXPECT_EQ(LayoutLoader::createNode(path), nullptr) << widget << size;
            const std::string said = ::testing::internal::GetCapturedStderr();
            EXPECT_NE(said.find("\"fontSize\" must be above 0 and at most 512"), std::string::npos)
                << said;
        }
    }
}

// Three ways to miss a whole number that fits the property: 1e30 has no fraction but is far beyond
// an int, 2.5 has one, and "3" is a string. They share one message.
TEST_F(HostileJsonFilesTest, AnEffectTagOrZOrderIsAWholeNumber) {
    for (const char* property : {R"("tag": 1e30)", R"("z": 2.5)", R"("tag": "3")"}) {
        const std::string path =
            writeTemp("fx.ccbi", std::string(R"({"root": {"class": "Node", )") + property + "}}");
        auto* reader = new CCBReader(NodeLoaderLibrary::newDefaultNodeLoaderLibrary());
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(reader->readNodeGraphFromFile(path), nullptr) << property;
        const std::string said = ::testing::internal::GetCapturedStderr();
        reader->release();
        EXPECT_NE(said.find("must be a whole number"), std::string::npos) << said;
    }
}

}  // namespace
}  // namespace qz
