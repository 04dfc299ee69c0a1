/*
 * Loads sprite sheets described by property lists and checks which frames end up in the shared
 * cache. One test reads a good sheet and compares rectangles, texture coordinates and sizes, then
 * empties the cache again. The other writes sheets with one fault each and expects that no frame
 * was added and the file does not count as loaded. A sheet is thus taken whole or not at all.
 */
#include "RenderTestSupport.h"

#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace qz {
namespace {

class SpriteFrameCacheTest : public RenderFixture {
  protected:
    // This is one object shared by all tests; each starts with it empty because the base fixture
    // clears it before and after every test.
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
};

struct ExpectedFrame {
    const char* name;
    Rect rect;
    UvRect uv;
};

TEST_F(SpriteFrameCacheTest, SheetFramesHaveTheirRectsAndTextureCoordinates) {
    const std::string sheet = renderFixture("sheet.plist");
    cache->addSpriteFramesWithFile(sheet);
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded(sheet));
    // Texture coordinates are pixel edges divided by the 64 x 32 image size, with y counted from
    // the top. The wide frame spans x 2 to 22 and y 4 to 14, which gives 2/64, 4/32, 22/64 and
    // 14/32. The square one fills the right half, so it runs from 0.5 to 1 across.
    const ExpectedFrame expected[] = {
        {"res/pic/sheet/wide.png", Rect(2, 4, 20, 10), {2 / 64.f, 4 / 32.f, 22 / 64.f, 14 / 32.f}},
        {"square.png", Rect(32, 0, 32, 32), {0.5f, 0.f, 1.f, 1.f}},
    };
    for (const ExpectedFrame& e : expected) {
        SCOPED_TRACE(e.name);
        SpriteFrame* frame = cache->getSpriteFrameByName(e.name);
        ASSERT_NE(frame, nullptr);
        // The sheet's image is found in the folder of the sheet itself.
        EXPECT_EQ(frame->getTexture()->getPath(), renderFixture("sheet.png"));
        EXPECT_EQ(frame->getRect().origin, e.rect.origin);
        EXPECT_EQ(frame->getRect().size, e.rect.size);
        EXPECT_EQ(frame->getOriginalSize(), e.rect.size);
        EXPECT_FLOAT_EQ(frame->getUvRect().left, e.uv.left);
        EXPECT_FLOAT_EQ(frame->getUvRect().top, e.uv.top);
        EXPECT_FLOAT_EQ(frame->getUvRect().right, e.uv.right);
        EXPECT_FLOAT_EQ(frame->getUvRect().bottom, e.uv.bottom);
        // A sprite made by name takes its content size from the cached frame, so the sheet must be
        // loaded first.
        Sprite* sprite = Sprite::createWithSpriteFrameName(e.name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), e.rect.size);
    }
    EXPECT_EQ(cache->getSpriteFrameNames(),
              (std::vector<std::string>{"res/pic/sheet/wide.png", "square.png"}));
    cache->removeSpriteFrames();
    EXPECT_TRUE(cache->getSpriteFrameNames().empty());
    // Removing the frames also has to forget that the file was loaded, not just the frames
    // themselves.
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded(sheet));
    EXPECT_EQ(cache->getSpriteFrameByName("square.png"), nullptr);
}

// The fault is a label for failure messages; the other two are raw pieces of the property list,
// and either may be empty to leave that section out.
struct Malformed {
    const char* fault;
    std::string frames;
    std::string metadata;
};

// Puts a valid 4 x 4 frame ahead of the one under test, so a loader that stored frames while still
// reading would leave good.png behind and fail the test.
std::string frame(const std::string& fields) {
    return "<key>good.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0"
           "</integer><key>width</key><integer>4</integer><key>height</key><integer>4</integer>"
           "</dict><key>bad.png</key><dict>" +
           fields + "</dict>";
}

const std::string imageMetadata =
    "<key>metadata</key><dict><key>image</key><string>sheet.png"
    "</string></dict>";
// A valid 2 x 2 frame at (1, 1), for cases whose fault lies outside the frame entries.
const std::string goodFields =
    "<key>x</key><integer>1</integer><key>y</key><integer>1</integer><key>width</key>"
    "<integer>2</integer><key>height</key><integer>2</integer>";

TEST_F(SpriteFrameCacheTest, MalformedSheetsAddNothing) {
    // With the real image beside the sheets, each case is refused for its own fault; only the one
    // naming gone.png lacks its picture.
    copyToTemp("sheet.png");
    // In the last case the frame starts inside the image, but x 60 plus width 8 reaches 68, beyond
    // the width of 64. Checking the origin alone would let it through.
    const Malformed cases[] = {
        {"no frames", "", imageMetadata},
        {"no image", "<key>frames</key><dict>" + frame(goodFields) + "</dict>", ""},
        {"missing image", "<key>frames</key><dict>" + frame(goodFields) + "</dict>",
         "<key>metadata</key><dict><key>image</key><string>gone.png</string></dict>"},
        {"frame not a dict", "<key>frames</key><dict><key>bad.png</key><string>x</string></dict>",
         imageMetadata},
        {"no height",
         "<key>frames</key><dict>" +
             frame("<key>x</key><integer>1</integer><key>y</key><integer>1</integer><key>width"
                   "</key><integer>2</integer>") +
             "</dict>",
         imageMetadata},
        {"negative x",
         "<key>frames</key><dict>" +
             frame("<key>x</key><integer>-3</integer><key>y</key><integer>1</integer><key>width"
                   "</key><integer>2</integer><key>height</key><integer>2</integer>") +
             "</dict>",
         imageMetadata},
        {"real width",
         "<key>frames</key><dict>" +
             frame("<key>x</key><integer>1</integer><key>y</key><integer>1</integer><key>width"
                   "</key><real>2.5</real><key>height</key><integer>2</integer>") +
             "</dict>",
         imageMetadata},
        {"outside the image",
         "<key>frames</key><dict>" +
             frame("<key>x</key><integer>60</integer><key>y</key><integer>1</integer><key>width"
                   "</key><integer>8</integer><key>height</key><integer>2</integer>") +
             "</dict>",
         imageMetadata},
    };
    int index = 0;
    for (const Malformed& c : cases) {
        SCOPED_TRACE(c.fault);
        // A new file name for each case keeps anything remembered under one path from affecting
        // the next.
        const std::string file =
            writeTemp("sheet" + std::to_string(index++) + ".plist",
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" +
                          c.frames + c.metadata + "</dict></plist>");
        cache->addSpriteFramesWithFile(file);
        EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded(file));
        // The good frame must be missing as well, since one bad entry rejects the entire sheet.
        EXPECT_EQ(cache->getSpriteFrameByName("good.png"), nullptr);
        EXPECT_EQ(cache->getSpriteFrameByName("bad.png"), nullptr);
    }
    // Not a property list at all, and no file at all.
    const std::string notPlist = writeTemp("text.plist", "frames: none <dict><key>");
    for (const std::string& file : {notPlist, renderFixture("no-such-sheet.plist")}) {
        cache->addSpriteFramesWithFile(file);
        EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded(file));
    }
}

}  // namespace
}  // namespace qz
