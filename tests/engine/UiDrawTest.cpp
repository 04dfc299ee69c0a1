/*
 * Draws one widget at a time in the headless renderer and compares the recorded quads, texture
 * coordinates and commands with sizes worked out from the fixture sheet. SetUp provides the sheet
 * both as an image file and as named frames, and placed puts a widget's corner at the origin. The
 * first frame comes from drawFrame; later ones come from stepping the runner, after which the
 * recorder holds the newest frame.
 */
#include "RenderTestSupport.h"

#include <string>
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/renderer/TextRasterizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

namespace qz {
namespace {

using Op = HeadlessRenderer::Op;

// Widgets drawn at the bottom-left corner of the screen, anchored there, so their quads read in
// their own units. The fixture sheet is a 64 x 32 image whose frame "square.png" is its right half.
class UiDrawTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // The base class is set up first, then the screen size and pictures that these tests
        // share.
        Director::getInstance()->setDesignResolutionSize(720, 1200);
        image = copyToTemp("sheet.png");
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(renderFixture("sheet.plist"));
    }

    template <class W>
    W* placed(W* widget) {
        // With a centred anchor, half of the widget would lie at negative coordinates. The
        // widget's own type is returned so that the call can wrap a create.
        widget->setAnchorPoint(Vec2::ZERO);
        return widget;
    }

    static Rect extent(const Quad& q) {
        // Two opposite corners are enough only because these widgets are not rotated.
        return Rect(q.bl.x, q.bl.y, q.tr.x - q.bl.x, q.tr.y - q.bl.y);
    }
    static void expectRect(const Rect& r, float x, float y, float w, float h) {
        EXPECT_FLOAT_EQ(r.origin.x, x);
        EXPECT_FLOAT_EQ(r.origin.y, y);
        EXPECT_FLOAT_EQ(r.size.width, w);
        EXPECT_FLOAT_EQ(r.size.height, h);
    }

    std::string image;
};

TEST_F(UiDrawTest, AnImageIsStretchedOverTheLayoutSize) {
    ImageView* view = placed(ImageView::create(image));
    EXPECT_EQ(view->getContentSize(), Size(64, 32));
    // Turned off first, so the size set next counts instead of the picture's own 64 x 32.
    view->ignoreContentAdaptWithSize(false);
    view->setContentSize(Size(128, 16));
    const auto& quads = drawFrame(view).getQuads();
    ASSERT_EQ(quads.size(), 1u);
    expectRect(extent(quads[0]), 0, 0, 128, 16);
    // The picture is stretched over the doubled width; if it were repeated, u would reach 2.
    EXPECT_FLOAT_EQ(quads[0].tr.u, 1.f);
}

TEST_F(UiDrawTest, APictureNameThatIsNoFileIsASheetFrame) {
    ImageView* view = placed(ImageView::create("square.png"));
    EXPECT_EQ(view->getContentSize(), Size(32, 32));
    const auto& quads = drawFrame(view).getQuads();
    ASSERT_EQ(quads.size(), 1u);
    // The right half of the sheet starts at 32 / 64 = 0.5.
    EXPECT_FLOAT_EQ(quads[0].bl.u, 0.5f);
    EXPECT_FLOAT_EQ(quads[0].tr.u, 1.f);
}

TEST_F(UiDrawTest, ALoadingBarShowsItsPercentFromTheLeft) {
    LoadingBar* bar = placed(LoadingBar::create(image, 25));
    const auto& quads = drawFrame(bar).getQuads();
    ASSERT_EQ(quads.size(), 1u);
    // A quarter of 64 is 16, and u ends at 0.25 as well, so the picture is cut off and not
    // squeezed.
    expectRect(extent(quads[0]), 0, 0, 16, 32);
    EXPECT_FLOAT_EQ(quads[0].tr.u, 0.25f);
}

TEST_F(UiDrawTest, AHeldButtonShrinksAboutItsCentre) {
    Button* button = placed(Button::create(image));
    const HeadlessRenderer& recorded = drawFrame(button);
    expectRect(extent(recorded.getQuads().at(0)), 0, 0, 64, 32);
    Director::getInstance()->getEventDispatcher()->dispatchTouchBegan(0, Vec2(32, 16));
    runner.step();
    // Held, the button is drawn at 0.9 of its size: 64 becomes 57.6 and 32 becomes 28.8. Half of
    // each loss is the new corner, 3.2 and 1.6, which keeps the centre where it was.
    expectRect(extent(recorded.getQuads().at(0)), 3.2f, 1.6f, 57.6f, 28.8f);
    Director::getInstance()->getEventDispatcher()->dispatchTouchEnded(0, Vec2(32, 16));
    runner.step();
    expectRect(extent(recorded.getQuads().at(0)), 0, 0, 64, 32);
}

TEST_F(UiDrawTest, AnAtlasCutsEachCharacterFromItsCell) {
    // Four 16 x 32 cells: "0" to "3".
    TextAtlas* atlas = placed(TextAtlas::create("21", image, 16, 32, "0"));
    EXPECT_EQ(atlas->getContentSize(), Size(32, 32));
    const auto& quads = drawFrame(atlas).getQuads();
    ASSERT_EQ(quads.size(), 2u);
    expectRect(extent(quads[0]), 0, 0, 16, 32);
    // "2" is two cells after the first character "0", so it starts at 2 * 16 / 64 = 0.5, and "1"
    // starts at 0.25. The quads follow the order of the string, not of the sheet.
    EXPECT_FLOAT_EQ(quads[0].bl.u, 0.5f);
    expectRect(extent(quads[1]), 16, 0, 16, 32);
    EXPECT_FLOAT_EQ(quads[1].bl.u, 0.25f);
}

TEST_F(UiDrawTest, TextIsOneQuadOfItsMeasuredSizeInItsColour) {
    Text* text = placed(Text::create("Level 7", "", 30));
    text->setTextColor(Color4B(255, 0, 0, 255));
    // The expected size is measured with the same font and text, so the test does not depend on
    // the exact glyph widths of a font.
    const Size expected = TextRasterizer::getInstance()->measure("", 30, "Level 7");
    EXPECT_EQ(text->getContentSize(), expected);
    const auto& quads = drawFrame(text).getQuads();
    ASSERT_EQ(quads.size(), 1u);
    expectRect(extent(quads[0]), 0, 0, expected.width, expected.height);
    EXPECT_EQ(quads[0].bl.color, Color4B(255, 0, 0, 255));
}

TEST_F(UiDrawTest, ChangedTextIsDrawnAtItsNewSizeInTheSameTexture) {
    struct Change {
        const char* text;
        float fontSize;
    };
    Text* text = placed(Text::create("0:40", "", 30));
    // Kept as a plain number, to compare with the handle in use after each change.
    const uintptr_t texture = drawFrame(text).getCommands().at(0).texture->getHandle();
    // The changes cover text of similar length, longer text, and a single character in a larger
    // font.
    for (const Change& change : {Change{"0:39", 30}, Change{"Level 120", 30}, Change{"7", 48}}) {
        SCOPED_TRACE(change.text);
        text->setString(change.text);
        text->setFontSize(change.fontSize);
        // The text is already on screen from the first drawFrame, so a step is enough to redraw
        // it.
        runner.step();
        const auto& quads = recorder().getQuads();
        ASSERT_EQ(quads.size(), 1u);
        const Size expected =
            TextRasterizer::getInstance()->measure("", change.fontSize, change.text);
        expectRect(extent(quads[0]), 0, 0, expected.width, expected.height);
        EXPECT_EQ(recorder().getCommands().at(0).texture->getHandle(), texture);
    }
}

TEST_F(UiDrawTest, AClippingScrollViewDrawsItsChildrenInsideAStencilOfTheView) {
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(100, 200));
    view->addChild(placed(ImageView::create(image)));
    const HeadlessRenderer& recorded = drawFrame(view);
    std::vector<Op> ops;
    for (const auto& command : recorded.getCommands()) {
        ops.push_back(command.op);
    }
    // The view's shape is drawn into the stencil, the child is drawn under the test, and the shape
    // is drawn again to erase it, which leaves the stencil clear for whatever follows. That makes
    // three draws for one image.
    EXPECT_EQ(ops, (std::vector<Op>{Op::StencilWrite, Op::DrawQuads, Op::StencilTest, Op::DrawQuads,
                                    Op::StencilErase, Op::DrawQuads, Op::StencilEnd}));
    // The first quad is the stencil shape, which has the view's size and not the image's 64 x 32.
    expectRect(extent(recorded.getQuads().at(0)), 0, 0, 100, 200);
}

}  // namespace
}  // namespace qz
