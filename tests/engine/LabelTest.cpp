/*
 * Checks bitmap font labels from font file to recorded quads: size, line count, glyph positions,
 * texture coordinates, colour and the refusal of bad fonts. A label is made from the fixture font,
 * drawn for one frame by the headless renderer, and the quads it recorded are compared with values
 * worked out from the font's metrics. The layout cases are a table run by one parameterised test;
 * the others set up their own label.
 */
#include "RenderTestSupport.h"

#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Label.h"

namespace qz {
namespace {

class LabelTest : public RenderFixture {
  protected:
    Label* label(const std::string& text, TextHAlignment alignment = TextHAlignment::LEFT,
                 int maxLineWidth = 0) {
        return Label::createWithBMFont(renderFixture("font.fnt"), text, alignment, maxLineWidth);
    }
};

// The fixture font: 'A' advances 10 (glyph 8 x 10 at offset 1, 2), 'B' 7 (6 x 10 at 0, 2),
// ' ' 5; "AB" kerns by -2; lines are 20 high.
struct Layout {
    const char* name;
    std::string text;
    TextHAlignment alignment;
    int maxLineWidth;
    Size size;
    int lines;
    // Left edges of the drawn glyphs in the label's space.
    std::vector<float> glyphLefts;
};

// Google Test uses this to print the parameter when a case fails; without it the report would show
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Layout& l) {
    return out << l.name;
}

class LabelLayoutTest : public LabelTest, public ::testing::WithParamInterface<Layout> {};

// Widths follow from the metrics. "AB" is 10 - 2 + 7 = 15 with B at 8; in "AzB" the skipped z also
// breaks the kerning pair, giving 17 with B at 10. Next to a line of 15, a lone B of 7 starts at
// (15 - 7) / 2 = 4 when centred and at 8 when right aligned. "AA BB" would be 39 wide, so it
// breaks at the space, and the label then takes the limit of 22 as its width, not the 20 of its
// longest line.
const Layout layouts[] = {
    {"OneGlyph", "A", TextHAlignment::LEFT, 0, {10, 20}, 1, {1}},
    {"Kerning", "AB", TextHAlignment::LEFT, 0, {15, 20}, 1, {1, 8}},
    {"SpaceAdvancesWithoutAQuad", "A B", TextHAlignment::LEFT, 0, {22, 20}, 1, {1, 15}},
    {"UnknownGlyphsSkipped", "AzB", TextHAlignment::LEFT, 0, {17, 20}, 1, {1, 10}},
    {"LineBreakLeft", "AB\nB", TextHAlignment::LEFT, 0, {15, 40}, 2, {1, 8, 0}},
    {"LineBreakCentre", "AB\nB", TextHAlignment::CENTER, 0, {15, 40}, 2, {1, 8, 4}},
    {"LineBreakRight", "AB\nB", TextHAlignment::RIGHT, 0, {15, 40}, 2, {1, 8, 8}},
    {"WrapsAtASpace", "AA BB", TextHAlignment::LEFT, 22, {22, 40}, 2, {1, 11, 0, 7}},
    {"Empty", "", TextHAlignment::LEFT, 0, {0, 0}, 0, {}},
};

TEST_P(LabelLayoutTest, GlyphsAndSizeFollowTheFontMetrics) {
    const Layout& l = GetParam();
    Label* text = label(l.text, l.alignment, l.maxLineWidth);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getContentSize(), l.size);
    EXPECT_EQ(text->getStringNumLines(), l.lines);
    // With the anchor and position at the origin, the recorded x values are the label's own
    // coordinates and need no conversion.
    text->setAnchorPoint(Vec2::ZERO);
    const HeadlessRenderer& recorded = drawFrame(text);
    std::vector<float> lefts;
    for (const Quad& quad : recorded.getQuads()) {
        lefts.push_back(quad.bl.x);
    }
    EXPECT_EQ(lefts, l.glyphLefts);
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Layouts, LabelLayoutTest, ::testing::ValuesIn(layouts),
                         [](const ::testing::TestParamInfo<Layout>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(LabelTest, GlyphQuadsSitOnTheirLineWithTheirPictureAndTheLabelsColour) {
    Label* text = label("B\nA");
    text->setAnchorPoint(Vec2::ZERO);
    text->setPosition(100, 100);
    text->setScale(2);
    text->setColor(Color3B(0, 255, 0));
    text->setOpacity(50);
    const HeadlessRenderer& recorded = drawFrame(text);
    // Two glyphs from one page share a texture, so they go out as a single draw command.
    ASSERT_EQ(recorded.getCommands().size(), 1u);
    ASSERT_EQ(recorded.getQuads().size(), 2u);
    // 'B' on the top line: its top is 2 below the label's top (40), scaled by 2.
    const Quad& b = recorded.getQuads()[0];
    // y grows upwards: the two lines make the label 40 high, B's top is at 40 - 2 = 38 and its
    // bottom, 10 lower, at 28. Scale 2 and the offset of 100 give 176 and 156.
    EXPECT_EQ(b.tl.y, 100 + 2 * 38.f);
    EXPECT_EQ(b.bl.y, 100 + 2 * 28.f);
    EXPECT_EQ(b.br.x, 100 + 2 * 6.f);
    // B starts at x 10 on a page 32 wide and 16 high and is 6 wide, so u runs from 10/32 to 16/32.
    // v is counted from the top of the picture, so the glyph's lower edge is at 10/16.
    EXPECT_FLOAT_EQ(b.tl.u, 10 / 32.f);
    EXPECT_FLOAT_EQ(b.br.u, 16 / 32.f);
    EXPECT_FLOAT_EQ(b.bl.v, 10 / 16.f);
    EXPECT_EQ(b.tr.color, Color4B(0, 255, 0, 50));
    // 'A' on the second line.
    EXPECT_EQ(recorded.getQuads()[1].tl.y, 100 + 2 * 18.f);
    EXPECT_EQ(recorded.getCommands()[0].texture,
              TextureCache::getInstance()->getTextureForKey(renderFixture("font.png")));
}

// The size must follow the new text at once, with no frame drawn: two lines of 15 make 15 x 40.
TEST_F(LabelTest, SetStringRelaysOutTheText) {
    Label* text = label("A");
    text->setString("AB\nAB");
    EXPECT_EQ(text->getString(), "AB\nAB");
    EXPECT_EQ(text->getContentSize(), Size(15, 40));
}

TEST_F(LabelTest, MissingOrMalformedFontsGiveNoLabel) {
    // Puts the page image beside the fonts written below, so a font that names it fails for its
    // own fault and not for a missing picture.
    copyToTemp("font.png");
    const std::string common = "common lineHeight=20 base=16 scaleW=32 scaleH=16 pages=1\n";
    const std::string page = "page id=0 file=\"font.png\"\n";
    const std::string glyph =
        "char id=65 x=0 y=0 width=8 height=10 xoffset=1 yoffset=2 xadvance=10 page=0\n";
    // Each text font departs from a sound one in a single point. For the glyph outside its page, x
    // 30 plus width 8 is 38, past the page width of 32; the one on a missing page names page 3
    // where only page 0 is declared.
    const std::pair<const char*, std::string> fonts[] = {
        {"no common", page + glyph},
        {"no page", common + glyph},
        {"missing page image", common + "page id=0 file=\"gone.png\"\n" + glyph},
        {"char without xadvance",
         common + page + "char id=65 x=0 y=0 width=8 height=10 xoffset=1 yoffset=2 page=0\n"},
        {"char with a bad number", common + page +
                                       "char id=65 x=zero y=0 width=8 height=10 "
                                       "xoffset=1 yoffset=2 xadvance=10 page=0\n"},
        {"char on a missing page", common + page +
                                       "char id=65 x=0 y=0 width=8 height=10 "
                                       "xoffset=1 yoffset=2 xadvance=10 page=3\n"},
        {"char outside its page", common + page +
                                      "char id=65 x=30 y=0 width=8 height=10 "
                                      "xoffset=1 yoffset=2 xadvance=10 page=0\n"},
        {"binary", std::string("BMF\x03\x01\x02", 6)},
    };
    int index = 0;
    for (const auto& font : fonts) {
        SCOPED_TRACE(font.first);
        // A new file name for each font, so nothing remembered under an earlier name can answer
        // for it.
        const std::string file = writeTemp("font" + std::to_string(index++) + ".fnt", font.second);
        EXPECT_EQ(Label::createWithBMFont(file, "A"), nullptr);
    }
    EXPECT_EQ(Label::createWithBMFont(renderFixture("no-such-font.fnt"), "A"), nullptr);
    Label* text = label("A");
    ASSERT_NE(text, nullptr);
    // A failed change of font must leave the label as it was, still naming the font it was made
    // with.
    EXPECT_FALSE(text->setBMFontFilePath(renderFixture("no-such-font.fnt")));
    EXPECT_EQ(text->getBMFontFilePath(), renderFixture("font.fnt"));
}

}  // namespace
}  // namespace qz
