// A content file that is missing or broken is said once, however often the game asks for it:
// a score label, an effect or a sound asks again with every match.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "RenderTestSupport.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPicture.h"

namespace qz {
namespace {

// One way of asking the engine for a file, wrapped so that the same checks can run on each kind.
struct Loader {
    // Shown in the trace of a failure, to tell which loader it came from.
    const char* kind;
    // A name of that kind of file.
    const char* file;
    // True when the file was loaded.
    std::function<bool(const std::string& file)> load;
};

const Loader kPicture = {"picture", "gone.png", [](const std::string& file) {
                             return TextureCache::getInstance()->addImage(file) != nullptr;
                         }};
const Loader kWidgetPicture = {"widget picture", "gone-widget.png", [](const std::string& file) {
                                   return UiPicture::findFrame(file) != nullptr;
                               }};
const Loader kSheet = {
    "sheet", "gone.plist", [](const std::string& file) {
        // The outcome is not taken from this call; the cache is asked afterwards whether the sheet
        // counts as loaded.
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(file);
        return SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(file);
    }};
const Loader kBitmapFont = {"bitmap font", "gone.fnt", [](const std::string& file) {
                                return Label::createWithBMFont(file, "12") != nullptr;
                            }};
// A text is made without its font; the font is what it reports.
const Loader kTextFont = {"text font", "gone.ttf", [](const std::string& file) {
                              Text::create("12", file, 20.f);
                              // A constant, because the Text exists either way. For this loader
                              // only the count of lines on stderr proves anything.
                              return false;
                          }};
const Loader kLayout = {"layout", "gone.csb", [](const std::string& file) {
                            return LayoutLoader::createNode(file) != nullptr;
                        }};
const Loader kSound = {"sound", "gone.mp3", [](const std::string& file) {
                           return AudioEngine::playEffect(file) != AudioEngine::kInvalidAudioId;
                       }};
const Loader kParticles = {"particles", "gone-particles.plist", [](const std::string& file) {
                               return ParticleSystemQuad::create(file) != nullptr;
                           }};
const Loader kSkeleton = {"skeleton", "gone.json", [](const std::string& file) {
                              // The atlas name contains the JSON name, so a second complaint about
                              // the atlas would also be counted by linesNaming().
                              return SkeletonAnimation::createWithJsonFile(file, file + ".atlas") !=
                                     nullptr;
                          }};

// Counts lines and not occurrences: a line that has the name twice adds one, and a last line
// without a newline still counts.
int linesNaming(const std::string& said, const std::string& file) {
    std::istringstream in(said);
    int count = 0;
    for (std::string line; std::getline(in, line);) {
        count += line.find(file) != std::string::npos ? 1 : 0;
    }
    return count;
}

// The same 4096 bytes on each call. 7919 is odd, so each run of 256 bytes holds every byte value
// once, zero included; it begins 0, 239, 222.
std::string garbage() {
    std::string bytes;
    for (int i = 0; i < 4096; ++i) {
        bytes += static_cast<char>((i * 7919) % 256);
    }
    return bytes;
}

class MissingContentTest : public RenderFixture {
  protected:
    // Asked for three times: not loaded, and said on one line naming the file.
    void expectSaidOnce(const Loader& loader, const std::string& file) {
        SCOPED_TRACE(loader.kind);
        ::testing::internal::CaptureStderr();
        // Asking again is the point: a loader that forgets its failure would write three lines.
        for (int ask = 0; ask < 3; ++ask) {
            EXPECT_FALSE(loader.load(file));
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        // Zero would mean that the file failed silently, more than one that the failure was not
        // remembered.
        EXPECT_EQ(linesNaming(said, file), 1) << said;
    }
};

TEST_F(MissingContentTest, AMissingFileIsSaidOnceNamingIt) {
    for (const Loader& loader : {kPicture, kWidgetPicture, kSheet, kBitmapFont, kTextFont, kLayout,
                                 kSound, kParticles, kSkeleton}) {
        expectSaidOnce(loader, std::string("no/such/") + loader.file);
    }
}

TEST_F(MissingContentTest, AnUnreadableFileIsReadAndSaidOnce) {
    for (const Loader& loader : {kSheet, kBitmapFont, kParticles, kSkeleton}) {
        const std::string file = writeTemp(std::string("broken-") + loader.file, garbage());
        // Only kSkeleton asks for this second file; the other loaders never name it.
        writeTemp(std::string("broken-") + loader.file + ".atlas", garbage());
        expectSaidOnce(loader, file);
    }
}

TEST_F(MissingContentTest, AFileRestoredLaterLoadsOnceTheLookupsChange) {
    // Written and removed again, which leaves a path in an existing directory with no file behind
    // it.
    const std::string picture = writeTemp("late.png", "");
    std::filesystem::remove(picture);
    ::testing::internal::CaptureStderr();
    // This first miss is what gets remembered; its message is captured and dropped.
    EXPECT_FALSE(kPicture.load(picture));
    ::testing::internal::GetCapturedStderr();
    std::filesystem::copy_file(renderFixture("font.png"), picture);
    // The picture is on disk by now, yet the remembered miss still answers.
    EXPECT_FALSE(kPicture.load(picture)) << "not looked for again while the lookups stand";
    // Dropping the cached paths also ends the remembered miss, so the next request looks at the
    // disk again.
    FileUtils::getInstance()->purgeCachedPaths();
    EXPECT_TRUE(kPicture.load(picture));
}

}  // namespace
}  // namespace qz
