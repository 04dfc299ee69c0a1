// A sprite sheet manifest beside a 1024 x 1024 picture "sheet.png": every frame it adds is drawn.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzContent.h"
#include "FuzzScratch.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

// The picture is written once at start. Each input then loads its manifest into the shared frame
// cache, puts one sprite per frame name under a common root and plays a single frame.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qz::HeadlessBackend::install();
    writeScratchPicture("sheet.png", 1024, 1024);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qz::SpriteFrameCache* frames = qz::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(writeScratchFile("sheet.plist", data, size));
    qz::Node* root = qz::Node::create();
    for (const std::string& name : frames->getSpriteFrameNames()) {
        root->addChild(qz::Sprite::createWithSpriteFrameName(name));
    }
    playFrames(root, 1);
    // Frames left in the cache would be listed and drawn again with the next input.
    forgetAllContent();
    return 0;
}
