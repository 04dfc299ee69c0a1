// A BMFont file beside a 1024 x 1024 page picture "font.png", laid out and drawn as a label.
#include <cstddef>
#include <cstdint>

#include "FuzzContent.h"
#include "FuzzScratch.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/scene/Label.h"

namespace {
// Digits as the score shows them, words that wrap, a line break and letters beyond ASCII.
constexpr const char* kText = "Level 12: 34,560 x3\nSweet! \xc3\x84pfel s\xc3\xbc\xc3\x9f";
constexpr int kMaxLineWidth = 120;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qz::HeadlessBackend::install();
    writeScratchPicture("font.png", 1024, 1024);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = writeScratchFile("font.fnt", data, size);
    if (qz::Label* label =
            qz::Label::createWithBMFont(file, kText, qz::TextHAlignment::CENTER, kMaxLineWidth)) {
        playFrames(label, 1);
    }
    forgetAllContent();
    return 0;
}
