#include "RenderTestSupport.h"

#include <string>

namespace qz {
namespace {

class TextureCacheTest : public RenderFixture {};

TEST_F(TextureCacheTest, LoadsEachImageOnceAndReadsItsSizeFromThePngHeader) {
    TextureCache* cache = TextureCache::getInstance();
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

}  // namespace
}  // namespace qz
