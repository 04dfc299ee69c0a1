/*
 * Draws single frames with the real renderer into a GL window and reads pixels back; some tests
 * count draw calls or capture the error text instead. The window belongs to the suite, while the
 * renderer is a member of the fixture, so each test starts with a new one. SetUp already begins
 * the frame on black; a test draws, calls endFrame and then looks at pixels. Coordinates are
 * design units from the bottom left, scaled to the size of the drawable.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "backend/gles2/GlApi.h"
#include "backend/gles2/GlRenderer.h"
#include "backend/sdl/GlWindow.h"
#include "backend/sdl/SdlImageDecoder.h"
#include "engine/renderer/Texture2D.h"

namespace qz {
namespace {

// The 480 x 800 window has the same 3:5 shape; with a drawable of that size, three design units
// are two pixels.
constexpr float DESIGN_WIDTH = 720.f;
constexpr float DESIGN_HEIGHT = 1200.f;

const Color4B BLACK(0, 0, 0, 255);
const Color4B RED(255, 0, 0, 255);
const Color4B GREEN(0, 255, 0, 255);
const Color4B BLUE(0, 0, 255, 255);

// v is 1 at the bottom corners and 0 at the top, so a picture's first row appears at the top
// although y grows upwards.
Quad rect(float x, float y, float width, float height, const Color4B& color) {
    Quad quad;
    quad.bl = {x, y, 0.f, 1.f, color};
    quad.br = {x + width, y, 1.f, 1.f, color};
    quad.tl = {x, y + height, 0.f, 0.f, color};
    quad.tr = {x + width, y + height, 1.f, 0.f, color};
    return quad;
}

Quad fullScreen(const Color4B& color) {
    return rect(0.f, 0.f, DESIGN_WIDTH, DESIGN_HEIGHT, color);
}

// One GL window for the whole suite; each test draws one frame and reads it back.
class GlRendererTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = new GlWindow();
        ASSERT_TRUE(window->open("Quenzel renderer test", 480, 800));
    }
    static void TearDownTestSuite() {
        // The window has to go before SDL_Quit shuts down the video system it lives in.
        delete window;
        window = nullptr;
        SDL_Quit();
    }

    void SetUp() override {
        ASSERT_NE(window->getWindow(), nullptr);
        ASSERT_TRUE(renderer.init());
        window->getDrawableSize(pixelWidth, pixelHeight);
        renderer.setTarget(pixelWidth, pixelHeight, Size(DESIGN_WIDTH, DESIGN_HEIGHT));
        renderer.beginFrame(BLACK);
    }

    void draw(const Quad& quad, Texture2D* texture = nullptr, BlendMode blend = BlendMode::Alpha) {
        renderer.drawQuads(texture, &quad, 1, blend);
    }

    // The finished frame's colour at a design point.
    Color4B pixelAt(float designX, float designY) const {
        uint8_t rgba[4] = {0, 0, 0, 0};
        // GL counts rows from the bottom as the design does, so y needs no flip: (360, 600) reads
        // pixel (240, 400) of a 480 x 800 drawable.
        glReadPixels(static_cast<GLint>(designX / DESIGN_WIDTH * static_cast<float>(pixelWidth)),
                     static_cast<GLint>(designY / DESIGN_HEIGHT * static_cast<float>(pixelHeight)),
                     1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return Color4B(rgba[0], rgba[1], rgba[2], 255);
    }

    // The tests release the texture themselves, after the frame that draws it has ended.
    Texture2D* solidTexture(const Color4B& color) {
        const uint8_t rgba[4] = {color.r, color.g, color.b, color.a};
        return renderer.createTextureFromPixels("solid", rgba, 1, 1);
    }

    static GlWindow* window;
    GlRenderer renderer{std::make_unique<SdlImageDecoder>()};
    int pixelWidth = 0;
    int pixelHeight = 0;
};

GlWindow* GlRendererTest::window = nullptr;

::testing::AssertionResult near(const Color4B& actual, const Color4B& expected) {
    // Allows for rounding: 126 or 130 passes for 128, 131 does not. Alpha is not compared.
    auto close = [](int a, int b) { return a - b <= 2 && b - a <= 2; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b)) {
        return ::testing::AssertionSuccess();
    }
    // Without the casts the 8-bit channels would print as characters.
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
           << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
           << int(expected.b) << ")";
}

TEST_F(GlRendererTest, DesignAreaFillsTheWindowWithTheOriginBottomLeft) {
    // Only two opposite quarters are painted, so a frame flipped one way would show colour in the
    // corners that must stay black.
    draw(rect(0.f, 0.f, 360.f, 600.f, RED));
    draw(rect(360.f, 600.f, 360.f, 600.f, GREEN));
    renderer.endFrame();
    EXPECT_TRUE(near(pixelAt(10.f, 10.f), RED));
    EXPECT_TRUE(near(pixelAt(350.f, 590.f), RED));
    EXPECT_TRUE(near(pixelAt(710.f, 1190.f), GREEN));
    EXPECT_TRUE(near(pixelAt(370.f, 610.f), GREEN));
    EXPECT_TRUE(near(pixelAt(10.f, 1190.f), BLACK));
    EXPECT_TRUE(near(pixelAt(710.f, 10.f), BLACK));
}

TEST_F(GlRendererTest, TexturesTakeVertexColourAndStraightAlpha) {
    Texture2D* white = solidTexture(Color4B(255, 255, 255, 255));
    // Over black this gives 255 x 128 / 255 = 128. Were the colour taken as already multiplied by
    // its alpha, it would come out as 255.
    Texture2D* halfWhite = solidTexture(Color4B(255, 255, 255, 128));
    draw(rect(0.f, 0.f, 240.f, 1200.f, RED), white);
    draw(rect(240.f, 0.f, 240.f, 1200.f, Color4B::WHITE), halfWhite);
    draw(rect(480.f, 0.f, 240.f, 1200.f, RED));
    // Adds to the red already there: (255, 0, 0) + (0, 255, 0) = (255, 255, 0).
    draw(rect(480.f, 0.f, 240.f, 1200.f, GREEN), nullptr, BlendMode::Additive);
    renderer.endFrame();
    EXPECT_TRUE(near(pixelAt(100.f, 600.f), RED));
    EXPECT_TRUE(near(pixelAt(360.f, 600.f), Color4B(128, 128, 128, 255)));
    EXPECT_TRUE(near(pixelAt(600.f, 600.f), Color4B(255, 255, 0, 255)));
    white->release();
    halfWhite->release();
}

TEST_F(GlRendererTest, NewPixelsShowFromTheNextQuadOnAtTheirOwnSize) {
    Texture2D* texture = solidTexture(RED);
    draw(rect(0.f, 0.f, 360.f, 1200.f, Color4B::WHITE), texture);
    // Green beside blue, two pixels wide.
    const uint8_t greenBlue[8] = {0, 255, 0, 255, 0, 0, 255, 255};
    // The quad drawn before this must still come out red, even if it is waiting in a batch: the
    // old pixels have to be used before they are replaced.
    ASSERT_TRUE(renderer.replaceTexturePixels(texture, greenBlue, 2, 1));
    EXPECT_EQ(texture->getContentSize(), Size(2.f, 1.f));
    draw(rect(360.f, 0.f, 360.f, 1200.f, Color4B::WHITE), texture);
    renderer.endFrame();
    EXPECT_TRUE(near(pixelAt(180.f, 600.f), RED));
    // x 400 and 680 lie at u 0.11 and 0.89 of the second quad, outside the texel centres at 0.25
    // and 0.75, so green and blue should not mix there.
    EXPECT_TRUE(near(pixelAt(400.f, 600.f), GREEN));
    EXPECT_TRUE(near(pixelAt(680.f, 600.f), BLUE));
    // A refused call must leave the texture's size as it was.
    EXPECT_FALSE(renderer.replaceTexturePixels(texture, nullptr, 2, 1));
    EXPECT_EQ(texture->getContentSize(), Size(2.f, 1.f));
    texture->release();
}

TEST_F(GlRendererTest, PngTexturesKeepTheirFirstRowAtTheTop) {
    // Two rows: red above blue.
    const uint8_t rgba[] = {255, 0, 0, 255, 0, 0, 255, 255};
    // SDL borrows the pixels without copying them, so `rgba` has to outlive the surface. A row is
    // one pixel, hence the pitch of 4 bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), 1, 2, 32,
                                                              4, SDL_PIXELFORMAT_RGBA32);
    const std::string path = ::testing::TempDir() + "two_rows.png";
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(surface);

    Texture2D* texture = renderer.createTexture(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 1);
    EXPECT_EQ(texture->getPixelsHigh(), 2);
    draw(fullScreen(Color4B::WHITE), texture);
    renderer.endFrame();
    // Well inside each row: v is about 0.08 here and 0.92 at the lower point.
    EXPECT_TRUE(near(pixelAt(360.f, 1100.f), RED));
    EXPECT_TRUE(near(pixelAt(360.f, 100.f), BLUE));
    texture->release();
}

TEST_F(GlRendererTest, UnreadableImageGivesNullAndNamesTheFile) {
    struct Case {
        const char* file;
        // Null: the file is not there.
        const char* bytes;
        // Given by hand, since the bytes may contain zeros, which would end a C string early.
        size_t size;
        const char* says;
    };
    // The second says it is 20000 x 20000 pixels, which would be 1.6 GB once decoded.
    const Case cases[] = {
        {"no_such_picture.png", nullptr, 0, "cannot open it"},
        {"words.png", "not a picture", 13, "not a PNG file"},
        {"huge.png", "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x4e\x20\0\0\x4e\x20", 24,
         "more than 8192 a side"},
    };
    for (const Case& c : cases) {
        const std::string path = ::testing::TempDir() + c.file;
        if (c.bytes != nullptr) {
            // The temporary stream closes at the end of this statement, before the renderer opens
            // the file.
            std::ofstream(path, std::ios::binary).write(c.bytes, static_cast<long>(c.size));
        }
        ::testing::internal::CaptureStderr();
        Texture2D* texture = renderer.createTexture(path);
        const std::string error = ::testing::internal::GetCapturedStderr();
        std::remove(path.c_str());
        EXPECT_EQ(texture, nullptr) << c.file;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // The first line break is the last character, so the message is a single line.
        EXPECT_EQ(error.find('\n'), error.size() - 1) << error;
    }
    renderer.endFrame();
}

struct BatchCase {
    const char* name;
    // Per quad: 0 solid, 1 or 2 a texture; '+' additive; '|' a stencil level opening.
    const char* quads;
    int drawCalls;
};

// gtest makes this part of the test's name, so it has to be unique and keep to letters, digits and
// underscores.
std::string batchName(const ::testing::TestParamInfo<BatchCase>& param) {
    return param.param.name;
}

class GlRendererBatchTest : public GlRendererTest,
                            public ::testing::WithParamInterface<BatchCase> {};

TEST_P(GlRendererBatchTest, ConsecutiveQuadsOfOneTextureAndBlendShareADrawCall) {
    Texture2D* textures[] = {nullptr, solidTexture(RED), solidTexture(GREEN)};
    int openLevels = 0;
    // A '+' belongs to the digit before it. "11+1+1" draws alpha, additive, additive, alpha: 3
    // calls, as only the middle pair can join.
    for (const char* step = GetParam().quads; *step != '\0'; ++step) {
        if (*step == '|') {
            renderer.beginStencilWrite(0.f);
            draw(rect(0.f, 0.f, 100.f, 100.f, Color4B::WHITE));
            renderer.beginStencilTest();
            ++openLevels;
            continue;
        }
        const bool additive = step[1] == '+';
        draw(rect(0.f, 0.f, 10.f, 10.f, Color4B::WHITE), textures[*step - '0'],
             additive ? BlendMode::Additive : BlendMode::Alpha);
        step += additive ? 1 : 0;
    }
    // Levels stay open up to here, so a second '|' would nest inside the first; they are closed
    // before the frame ends.
    for (; openLevels > 0; --openLevels) {
        renderer.endStencil();
    }
    renderer.endFrame();
    EXPECT_EQ(renderer.getDrawCallCount(), GetParam().drawCalls);
    textures[1]->release();
    textures[2]->release();
}

// Quads keep their order: 1, 2, 1 takes 3 calls, because joining the two 1s could change what
// covers what.
INSTANTIATE_TEST_SUITE_P(Batches, GlRendererBatchTest,
                         ::testing::Values(BatchCase{"NothingDrawn", "", 0},
                                           BatchCase{"OneTexture", "1111", 1},
                                           BatchCase{"SolidQuads", "000", 1},
                                           BatchCase{"TextureSwitches", "121", 3},
                                           BatchCase{"SolidBetweenTextures", "101", 3},
                                           BatchCase{"BlendSwitches", "11+1+1", 3},
                                           // The stencil shape is one draw call of its own.
                                           BatchCase{"StencilSplits", "11|11", 3}),
                         batchName);

TEST_F(GlRendererTest, NestedStencilsShowOnlyInsideEveryOpenLevel) {
    // Outer clip: the left half; inner clip: the top half. Drawn under both: the top-left
    // quarter only.
    renderer.beginStencilWrite(0.f);
    draw(rect(0.f, 0.f, 360.f, 1200.f, Color4B::WHITE));
    renderer.beginStencilTest();
    draw(fullScreen(RED));
    renderer.beginStencilWrite(0.f);
    draw(rect(0.f, 600.f, 720.f, 600.f, Color4B::WHITE));
    renderer.beginStencilTest();
    draw(fullScreen(GREEN));
    // The inner shape is drawn a second time to take back its mark, which leaves the outer level
    // in force.
    renderer.beginStencilErase();
    draw(rect(0.f, 600.f, 720.f, 600.f, Color4B::WHITE));
    renderer.endStencil();
    // Back at the outer level: its whole shape shows again.
    draw(rect(0.f, 0.f, 720.f, 100.f, BLUE));
    renderer.beginStencilErase();
    draw(rect(0.f, 0.f, 360.f, 1200.f, Color4B::WHITE));
    renderer.endStencil();
    // No level open: everything shows.
    draw(rect(0.f, 1150.f, 720.f, 50.f, BLUE));
    renderer.endFrame();

    EXPECT_TRUE(near(pixelAt(100.f, 900.f), GREEN));
    EXPECT_TRUE(near(pixelAt(100.f, 300.f), RED));
    // Inside the inner shape but outside the outer one: black shows that the green was clipped and
    // also that a stencil shape leaves no colour.
    EXPECT_TRUE(near(pixelAt(500.f, 900.f), BLACK));
    EXPECT_TRUE(near(pixelAt(500.f, 300.f), BLACK));
    EXPECT_TRUE(near(pixelAt(100.f, 50.f), BLUE));
    EXPECT_TRUE(near(pixelAt(500.f, 50.f), BLACK));
    // Right of the outer clip, so blue here means that no level is still open.
    EXPECT_TRUE(near(pixelAt(600.f, 1175.f), BLUE));
}

TEST_F(GlRendererTest, StencilShapeMarksOnlyPixelsAboveTheAlphaThreshold) {
    // A stencil picture opaque on its left half, clear on its right.
    const uint8_t rgba[] = {255, 255, 255, 255, 255, 255, 255, 0};
    Texture2D* halfClear = renderer.createTextureFromPixels("half clear", rgba, 2, 1);
    Quad shape = fullScreen(Color4B::WHITE);
    // Sample the texel centres only, so the two halves do not blend into each other.
    shape.bl.u = shape.tl.u = 0.25f;
    shape.br.u = shape.tr.u = 0.75f;
    // The tests with plain opaque shapes pass 0; here 0.5 has to tell the two halves apart. The
    // erase below repeats the same picture, so it covers the same pixels.
    renderer.beginStencilWrite(0.5f);
    draw(shape, halfClear);
    renderer.beginStencilTest();
    draw(fullScreen(RED));
    renderer.beginStencilErase();
    draw(shape, halfClear);
    renderer.endStencil();
    renderer.endFrame();
    // u is about 0.32 here and 0.68 at x 620, which puts alpha well above 0.5 on the left and well
    // below it on the right.
    EXPECT_TRUE(near(pixelAt(100.f, 600.f), RED));
    EXPECT_TRUE(near(pixelAt(620.f, 600.f), BLACK));
    halfClear->release();
}

}  // namespace
}  // namespace qz
