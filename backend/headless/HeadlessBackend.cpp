#include "backend/headless/HeadlessBackend.h"

#include <memory>

#include "backend/headless/AudioRecorder.h"
#include "backend/headless/HeadlessRenderer.h"
#include "backend/headless/HeadlessTextRasterizer.h"
#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"

namespace qz {

void HeadlessBackend::install() {
    // Never destroyed: the director outlives every static and still reaches its renderer at exit.
    static HeadlessRenderer* renderer = new HeadlessRenderer();
    static HeadlessTextRasterizer* text = new HeadlessTextRasterizer();
    Director::getInstance()->setFallbackRenderer(renderer);
    TextRasterizer::setFallback(text);
    AudioEngine::setFallbackBackend([] { return std::make_unique<AudioRecorder>(); });
}

}  // namespace qz
