/*
 * Stands in for a drawing backend by recording what it is asked to draw instead of drawing it.
 * Between beginFrame() calls, draws and stencil steps accumulate as commands in call order, with
 * their quads in one shared array. Textures carry a size but no pixels: for image files it is read
 * from the PNG header, otherwise it is given by the caller. The recording outlives endFrame() and
 * is dropped by the next beginFrame().
 */
#include "renderer/HeadlessRenderer.h"

#include <cstdio>
#include <fstream>
#include <new>

#include "renderer/Texture2D.h"

namespace qz {

namespace {

// PNG stores integers with the most significant byte first: 00 00 01 00 gives 256. The casts come
// before the shifts so that a high top byte is not shifted into the sign bit of an int.
uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// The width and height of a PNG from its IHDR chunk, which must come first; false with `why`
// set when the file is not a PNG.
bool readPngSize(const std::string& path, int& width, int& height, const char*& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot open it";
        return false;
    }
    // 24 bytes reach exactly to the end of the height: 8 of signature, 4 of chunk length, 4 of
    // chunk type at offset 12, then width at 16 and height at 20.
    unsigned char header[24];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) {
        why = "it is shorter than a PNG header";
        return false;
    }
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i) {
        if (header[i] != signature[i]) {
            why = "it is not a PNG file";
            return false;
        }
    }
    if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') {
        why = "its first chunk is not IHDR";
        return false;
    }
    const uint32_t w = bigEndian32(header + 16);
    const uint32_t h = bigEndian32(header + 20);
    // PNG allows up to 2^31 - 1; no texture of ours comes near 2^16.
    if (w == 0 || h == 0 || w > 65535 || h > 65535) {
        why = "its size is zero or too large";
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

void HeadlessRenderer::beginFrame(const Color4B& clearColor) {
    _commands.clear();
    _quads.clear();
    _clearColor = clearColor;
    // Resetting the depth keeps a level left open in one frame from marking the commands of the
    // next.
    _stencilDepth = 0;
}

void HeadlessRenderer::endFrame() {
    ++_frames;
}

void HeadlessRenderer::drawQuads(Texture2D* texture, const Quad* quads, int count,
                                 BlendMode blend) {
    if (quads == nullptr || count <= 0) {
        return;
    }
    Command command;
    command.op = Op::DrawQuads;
    command.texture = texture;
    // Commands refer to quads by index because _quads may reallocate as it grows. A draw of 3
    // quads followed by one of 2 gives first indices 0 and 3. The index has to be taken before the
    // quads are appended.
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
    // The depth rises before the command is recorded, so an outermost StencilWrite carries depth
    // 1, as do the draws that follow it.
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
    // Without this check an unmatched call would take the depth below zero. It leaves no command
    // behind.
    if (_stencilDepth == 0) {
        std::fprintf(stderr,
                     "qz::HeadlessRenderer::endStencil: no stencil is open; every endStencil "
                     "needs a beginStencilWrite before it\n");
        return;
    }
    // Lowered before recording, so StencilEnd carries the depth of the enclosing level: closing
    // the second of two nested stencils records 1.
    --_stencilDepth;
    recordStencil(Op::StencilEnd);
}

Texture2D* HeadlessRenderer::createTexture(const std::string& fullPath) {
    int width = 0;
    int height = 0;
    const char* why = "";
    if (!readPngSize(fullPath, width, height, why)) {
        // A path is reported on its first failure only, yet the file is read again at each call,
        // so an image that turns up later still loads.
        if (_reportedPaths.insert(fullPath).second) {
            std::fprintf(stderr,
                         "qz::HeadlessRenderer::createTexture: cannot read image \"%s\": %s; "
                         "images must be PNG files\n",
                         fullPath.c_str(), why);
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
    // Only the size changes; the handle and the live count stay as they were, since no texture is
    // made.
    texture->setPixelSize(width, height);
    return true;
}

Texture2D* HeadlessRenderer::makeTexture(const std::string& name, int width, int height) {
    // The non-throwing new turns a failed allocation into a null result, the same answer callers
    // get for an unreadable image.
    auto* texture = new (std::nothrow) Texture2D(name, width, height, _nextHandle++, this);
    if (texture != nullptr) {
        ++_liveTextures;
    }
    return texture;
}

// Balances the increment in makeTexture(). The handle is not needed, as there is no resource
// behind it to free.
void HeadlessRenderer::destroyTexture(uintptr_t) {
    --_liveTextures;
}

}  // namespace qz
