// A layout file: its node tree and its animation, played from the last frame round to the first.
#include <cstddef>
#include <cstdint>

#include "FuzzContent.h"
#include "FuzzScratch.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/actions/Timeline.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qz::HeadlessBackend::install();
    prepareGameContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = writeScratchFile("layout.csb", data, size);
    if (qz::Node* root = qz::LayoutLoader::createNode(file)) {
        if (qz::Timeline* timeline = qz::LayoutLoader::createTimeline(file)) {
            root->runAction(timeline);
            timeline->gotoFrameAndPause(timeline->getDuration());
            timeline->gotoFrameAndPlay(0, true);
        }
        playFrames(root, 3);
    }
    forgetInputContent();
    return 0;
}
