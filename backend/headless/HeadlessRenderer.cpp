/*
 * Records a frame as a list of commands plus one shared array of quads; beginFrame empties both,
 * and the draw and stencil calls fill them. Both stay readable after endFrame, until the next
 * beginFrame. Textures are given a size and a handle while their pixels are dropped, and a live
 * count rises when one is made and falls when one is destroyed.
 */
#include "backend/headless/HeadlessRenderer.h"

#include <cstdio>
#include <new>

#include "engine/renderer/PngSize.h"
#include "engine/renderer/Texture2D.h"

namespace qz {

void HeadlessRenderer::beginFrame(const Color4B& clearColor) {
    _commands.clear();
    _quads.clear();
    _clearColor = clearColor;
    // A level left open by the previous frame is dropped here, so it cannot shift the depths
    // recorded in this one.
    _stencilDepth = 0;
}

void HeadlessRenderer::endFrame() {
    ++_frames;
}

void HeadlessRenderer::drawQuads(Texture2D* texture, const Quad* quads, int count,
                                 BlendMode blend) {
    // An empty draw leaves no command at all, so each recorded draw covers at least one quad.
    if (quads == nullptr || count <= 0) {
        return;
    }
    Command command;
    command.op = Op::DrawQuads;
    command.texture = texture;
    // Taken before the insert below: with 4 quads stored and a count of 2, the command covers
    // quads 4 and 5. An index stays valid when the growing vector moves its storage, which a
    // pointer would not.
    command.firstQuad = static_cast<int>(_quads.size());
    command.quadCount = count;
    command.blend = blend;
    command.stencilDepth = _stencilDepth;
    _commands.push_back(command);
    _quads.insert(_quads.end(), quads, quads + count);
}

void HeadlessRenderer::recordStencil(Op op, float alphaThreshold) {
    Command command;
    command.op = op;
    command.alphaThreshold = alphaThreshold;
    command.stencilDepth = _stencilDepth;
    _commands.push_back(command);
}

void HeadlessRenderer::beginStencilWrite(float alphaThreshold) {
    // Raised before recording, because a command holds the depth after it has run: the outermost
    // write carries 1 and its matching end carries 0.
    ++_stencilDepth;
    recordStencil(Op::StencilWrite, alphaThreshold);
}

void HeadlessRenderer::beginStencilTest() {
    recordStencil(Op::StencilTest);
}

void HeadlessRenderer::beginStencilErase() {
    recordStencil(Op::StencilErase);
}

void HeadlessRenderer::endStencil() {
    // An unmatched end is reported and not recorded, so the depth never drops below zero.
    if (_stencilDepth == 0) {
        std::fprintf(stderr,
                     "qz::HeadlessRenderer::endStencil: no stencil is open; every endStencil "
                     "needs a beginStencilWrite before it\n");
        return;
    }
    --_stencilDepth;
    recordStencil(Op::StencilEnd);
}

Texture2D* HeadlessRenderer::createTexture(const std::string& fullPath) {
    int width = 0;
    int height = 0;
    std::string problem;
    if (!readPngSize(fullPath, width, height, problem)) {
        // The insert succeeds only the first time a path is seen, so an image requested every
        // frame is reported once, though each request still returns null.
        if (_reportedPaths.insert(fullPath).second) {
            std::fprintf(stderr,
                         "qz::HeadlessRenderer::createTexture: cannot use image \"%s\": %s\n",
                         fullPath.c_str(), problem.c_str());
        }
        return nullptr;
    }
    return makeTexture(fullPath, width, height);
}

Texture2D* HeadlessRenderer::createTextureFromPixels(const std::string& name, const uint8_t* rgba,
                                                     int width, int height) {
    if (!hasTexturePixels("qz::HeadlessRenderer::createTextureFromPixels", name, rgba, width,
                          height)) {
        return nullptr;
    }
    return makeTexture(name, width, height);
}

bool HeadlessRenderer::replaceTexturePixels(Texture2D* texture, const uint8_t* rgba, int width,
                                            int height) {
    if (!hasTexturePixels("qz::HeadlessRenderer::replaceTexturePixels", texture->getPath(), rgba,
                          width, height)) {
        return false;
    }
    // The caller's texture object stays in use and only takes the new size.
    texture->setPixelSize(width, height);
    return true;
}

Texture2D* HeadlessRenderer::makeTexture(const std::string& name, int width, int height) {
    auto* texture = new (std::nothrow) Texture2D(name, width, height, _nextHandle++, this);
    // The non-throwing new yields null when memory runs out, and such a texture must not be
    // counted.
    if (texture != nullptr) {
        ++_liveTextures;
    }
    return texture;
}

// The handle is ignored, so the count is right only if each texture is destroyed exactly once.
void HeadlessRenderer::destroyTexture(uintptr_t) {
    --_liveTextures;
}

}  // namespace qz
