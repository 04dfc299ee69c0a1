/*
 * Runs the stb picture decoder and text rasterizer on the game's real assets. With QZ_WITH_SDL
 * defined, the SDL versions serve as the reference: pictures must match byte for byte, text sizes
 * within a pixel of width. Without it the picture test checks only that decoding succeeds with a
 * buffer of the right size, and the size comparison is not built. The remaining tests cover
 * unreadable pictures, the glyph bitmap's pixels and the fallback for fonts that do not open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "backend/stb/StbImageDecoder.h"
#include "backend/stb/StbTextRasterizer.h"
#ifdef QZ_WITH_SDL
#include "backend/sdl/SdlImageDecoder.h"
#include "backend/sdl/SdlTextRasterizer.h"
#endif

namespace qz {
namespace {

namespace fs = std::filesystem;

const std::string kFont = QZ_ASSET_DIR "/res/fonts/ui_font.ttf";

// Every picture the game ships, in a fixed order; the one ".jpg" holds PNG data too.
std::vector<std::string> shippedPictures() {
    std::vector<std::string> found;
    for (const char* root : {QZ_RESOURCE_DIR, QZ_ASSET_DIR}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
            const fs::path extension = entry.path().extension();
            // The comparison is case-sensitive, so a ".PNG" would not be collected.
            if (entry.is_regular_file() && (extension == ".png" || extension == ".jpg")) {
                found.push_back(entry.path().string());
            }
        }
    }
    // Directory iteration has no promised order; sorting makes a failing run stop at the same file
    // every time.
    std::sort(found.begin(), found.end());
    return found;
}

TEST(StbImageDecoderTest, ReadsEveryShippedPictureAsTheDesktopDoes) {
    const std::vector<std::string> pictures = shippedPictures();
    ASSERT_FALSE(pictures.empty());
    StbImageDecoder stb;
#ifdef QZ_WITH_SDL
    SdlImageDecoder sdl;
#endif
    for (const std::string& path : pictures) {
        DecodedImage decoded;
        std::string problem;
        ASSERT_TRUE(stb.decode(path, decoded, problem)) << path << ": " << problem;
        // Four bytes per pixel with no row padding. The cast comes first so that the product is
        // computed in size_t rather than int.
        ASSERT_EQ(decoded.rgba.size(), static_cast<size_t>(decoded.width) * decoded.height * 4)
            << path;
#ifdef QZ_WITH_SDL
        DecodedImage desktop;
        ASSERT_TRUE(sdl.decode(path, desktop, problem)) << path << ": " << problem;
        ASSERT_EQ(decoded.width, desktop.width) << path;
        ASSERT_EQ(decoded.height, desktop.height) << path;
        // Compared inside ASSERT_TRUE so that a mismatch names the file instead of printing pixel
        // bytes.
        ASSERT_TRUE(decoded.rgba == desktop.rgba) << path << ": other pixels than SDL_image's";
#endif
    }
}

// One path does not exist; the other two exist but hold a font and JSON. In each case decode must
// return false and put the path in the message, since that is what tells a reader which asset is
// broken.
TEST(StbImageDecoderTest, NamesTheFileItCannotRead) {
    for (const std::string& path : {std::string(QZ_RESOURCE_DIR "/res/no_such_picture.png"), kFont,
                                    std::string(QZ_RESOURCE_DIR "/levels/levels.json")}) {
        DecodedImage decoded;
        std::string problem;
        EXPECT_FALSE(StbImageDecoder().decode(path, decoded, problem)) << path;
        EXPECT_NE(problem.find(path), std::string::npos) << problem;
    }
}

// Texts and sizes the game shows, and accents a translation would; 30.6 is drawn at 31 pixels, as
// on the desktop.
struct TextCase {
    const char* text;
    float size;
};
const TextCase kTexts[] = {
    {"Level 12", 40.f},
    {"Play", 44.f},
    {"0123456789", 26.f},
    {"Ads not ready!", 32.f},
    {"Free boosters!", 20.f},
    {"Réglages: déjà vu, ça ira", 36.f},
    {"+50", 80.f},
    {"Settings", 24.f},
    {"Moves: 0", 30.6f},
    {"", 22.f},
};

#ifdef QZ_WITH_SDL
TEST(StbTextRasterizerTest, MeasuresAsTheDesktop) {
    StbTextRasterizer stb;
    SdlTextRasterizer sdl;
    for (const TextCase& c : kTexts) {
        const Size measured = stb.measure(kFont, c.size, c.text);
        const Size desktop = sdl.measure(kFont, c.size, c.text);
        EXPECT_EQ(measured.height, desktop.height) << '"' << c.text << "\" at " << c.size;
        // Heights must agree exactly, while widths may differ by up to one pixel.
        EXPECT_NEAR(measured.width, desktop.width, 1.f) << '"' << c.text << "\" at " << c.size;
    }
}
#endif

TEST(StbTextRasterizerTest, DrawsWhiteGlyphsOnTheMeasuredBitmap) {
    StbTextRasterizer stb;
    for (const TextCase& c : kTexts) {
        const Size measured = stb.measure(kFont, c.size, c.text);
        TextBitmap bitmap;
        const bool drawn = stb.rasterize(kFont, c.size, c.text, bitmap);
        const std::string what = '"' + std::string(c.text) + "\" at " + std::to_string(c.size);
        // Empty text draws nothing and leaves the bitmap without pixels, yet it still measures a
        // height above zero, so a line with no text keeps its place.
        if (*c.text == '\0') {
            EXPECT_FALSE(drawn) << what;
            EXPECT_TRUE(bitmap.rgba.empty()) << what;
            EXPECT_GT(measured.height, 0.f) << what;
            continue;
        }
        ASSERT_TRUE(drawn) << what;
        ASSERT_EQ(bitmap.width, static_cast<int>(measured.width)) << what;
        ASSERT_EQ(bitmap.height, static_cast<int>(measured.height)) << what;
        ASSERT_EQ(bitmap.rgba.size(), static_cast<size_t>(bitmap.width) * bitmap.height * 4);
        bool white = true;
        bool opaque = false;
        for (size_t i = 0; i < bitmap.rgba.size(); i += 4) {
            // The AND of three bytes is 255 only when each of them is 255, so this demands white
            // even where the pixel is transparent: the glyph's shape lives in alpha alone.
            white = white && (bitmap.rgba[i] & bitmap.rgba[i + 1] & bitmap.rgba[i + 2]) == 255;
            opaque = opaque || bitmap.rgba[i + 3] == 255;
        }
        EXPECT_TRUE(white) << what;
        EXPECT_TRUE(opaque) << what;
        // Pixel indexes of the corners: for a 10 x 4 bitmap right is 9, bottom is 30 and the last
        // corner 39, whose alpha is byte 159 of 160. Clear corners show that the glyphs do not
        // fill the bitmap as a solid block.
        const size_t right = static_cast<size_t>(bitmap.width - 1);
        const size_t bottom = static_cast<size_t>(bitmap.height - 1) * bitmap.width;
        for (size_t corner : {size_t{0}, right, bottom, bottom + right}) {
            EXPECT_EQ(bitmap.rgba[corner * 4 + 3], 0) << what << ", corner pixel " << corner;
        }
    }
}

TEST(StbTextRasterizerTest, AFontItCannotOpenIsReportedOnceAndFallsBack) {
    const std::string cut = ::testing::TempDir() + "cut_ui_font.ttf";
    {
        std::ifstream in(kFont, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        // The font must be longer than the cut, or the copy would be a whole, working font.
        ASSERT_GT(bytes.size(), 4096u);
        std::ofstream(cut, std::ios::binary) << bytes.substr(0, 4096);
    }
    for (const std::string& path : {std::string(QZ_ASSET_DIR "/res/fonts/no_such_font.ttf"),
                                    std::string(QZ_RESOURCE_DIR "/levels/levels.json"), cut}) {
        // A new rasterizer for each path, so that what one has already reported cannot silence the
        // next.
        StbTextRasterizer stb;
        ::testing::internal::CaptureStderr();
        const Size measured = stb.measure(path, 40.f, "Play");
        TextBitmap bitmap;
        // The second use of the same font, after measure: it must not add another report.
        stb.rasterize(path, 40.f, "Play", bitmap);
        const std::string report = ::testing::internal::GetCapturedStderr();
        const Size fallback = TextRasterizer::getFallback()->measure(path, 40.f, "Play");
        EXPECT_EQ(measured.width, fallback.width) << path;
        EXPECT_EQ(measured.height, fallback.height) << path;
        EXPECT_NE(report.find(path), std::string::npos) << report;
        // The first and last places of the path in the output coincide only if it appears once.
        EXPECT_EQ(report.find(path), report.rfind(path)) << "reported more than once: " << report;
    }
}

}  // namespace
}  // namespace qz
