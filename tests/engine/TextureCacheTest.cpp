/*
 * Loads images through the shared TextureCache and checks identity, size and refusal. Good images
 * come from fixtures, while broken or oversized ones are written byte by byte as PNG headers. Live
 * texture counts from the recording renderer show whether a load created a texture or reused one.
 */
#include "RenderTestSupport.h"

#include <cstdint>
#include <string>

namespace qz {
namespace {

class TextureCacheTest : public RenderFixture {};

TEST_F(TextureCacheTest, LoadsEachImageOnceAndReadsItsSizeFromThePngHeader) {
    TextureCache* cache = TextureCache::getInstance();
    // Counts are compared with this starting value, so textures that already exist do not matter.
    // Three loads of two different files must add two.
    const int live = recorder().getLiveTextureCount();
    const std::string path = renderFixture("sheet.png");
    Texture2D* first = cache->addImage(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache->addImage(path), first);
    EXPECT_EQ(cache->getTextureForKey(path), first);
    EXPECT_EQ(first->getPixelsWide(), 64);
    EXPECT_EQ(first->getPixelsHigh(), 32);
    EXPECT_NE(cache->addImage(renderFixture("font.png")), first);
    EXPECT_EQ(recorder().getLiveTextureCount(), live + 2);

    cache->removeAllTextures();
    EXPECT_EQ(cache->getTextureForKey(path), nullptr);
    EXPECT_EQ(recorder().getLiveTextureCount(), live);
}

TEST_F(TextureCacheTest, MissingOrUnreadableImagesGiveNull) {
    const std::string png = "\x89PNG\r\n\x1a\n";
    // The explicit length in zero.png keeps its embedded zero bytes; the header then gives width 0
    // and height 16.
    const std::string files[] = {
        writeTemp("text.png", "not a picture at all, just some words"),
        writeTemp("truncated.png", png + "\0\0\0\x0dIH"),
        writeTemp("zero.png", png + std::string("\0\0\0\x0dIHDR\0\0\0\0\0\0\0\x10", 24 - 8)),
        renderFixture("no-such-image.png"),
    };
    for (const std::string& file : files) {
        EXPECT_EQ(TextureCache::getInstance()->addImage(file), nullptr) << file;
        EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(file), nullptr) << file;
    }
}

// A PNG's first 24 bytes, which is all the size check reads.
std::string pngHeader(uint32_t width, uint32_t height) {
    // The length is passed because the literal holds zero bytes: 8 of signature, 4 of chunk length
    // and 4 of chunk type.
    std::string bytes = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t side : {width, height}) {
        // PNG stores sizes with the highest byte first, so 8192 becomes 00 00 20 00.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((side >> shift) & 0xff);
        }
    }
    return bytes;
}

TEST_F(TextureCacheTest, AnImageOfMoreThan8192ASideIsRefusedBeforeItIsDecoded) {
    struct Case {
        uint32_t width, height;
        bool loads;
    };
    // 8192 is the largest side accepted. The next two rows exceed it on one side each, so both
    // sides must be checked.
    for (const Case& c : {Case{8192, 8192, true}, Case{8193, 16, false}, Case{16, 20000, false},
                          Case{16000, 16000, false}}) {
        const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
        const std::string path = writeTemp(size + ".png", pngHeader(c.width, c.height));
        ::testing::internal::CaptureStderr();
        Texture2D* texture = TextureCache::getInstance()->addImage(path);
        // Ends the capture on every pass, as only one can be active at a time.
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(texture != nullptr, c.loads) << size;
        if (!c.loads) {
            EXPECT_NE(said.find(path), std::string::npos) << said;
            // The path contains the size too, but not the words after it, so this match has to
            // come from the message itself.
            EXPECT_NE(said.find(size + " pixels, more than 8192 a side"), std::string::npos)
                << said;
        }
    }
}

}  // namespace
}  // namespace qz
