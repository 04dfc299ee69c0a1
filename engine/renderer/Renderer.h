#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Types.h"

namespace qz {

class Texture2D;

// One corner of a textured quad, already in design (world) coordinates.
struct Vertex {
    float x = 0;
    float y = 0;
    float u = 0;
    float v = 0;
    Color4B color = Color4B::WHITE;
};

// Corners in the order bottom-left, bottom-right, top-left, top-right.
struct Quad {
    Vertex bl;
    Vertex br;
    Vertex tl;
    Vertex tr;
};

enum class BlendMode { Alpha, Additive };

// What the scene graph asks of a drawing backend. Nodes call it from visit(); the backend may
// batch consecutive quads of one texture and blend mode. Coordinates are design coordinates;
// the backend maps the design area onto its surface.
class Renderer {
  public:
    virtual ~Renderer() = default;

    virtual void beginFrame(const Color4B& clearColor) = 0;
    virtual void endFrame() = 0;

    // texture null: the quads are solid colour.
    virtual void drawQuads(Texture2D* texture, const Quad* quads, int count, BlendMode blend) = 0;

    // Clipping by a stencil shape, nestable: after beginStencilWrite, draws mark the stencil
    // (pixels with alpha at or below alphaThreshold excepted) instead of colour; after
    // beginStencilTest, draws show only inside every open stencil; beginStencilErase undoes the
    // marks of the current level when the same shape is drawn again; endStencil closes the level.
    virtual void beginStencilWrite(float alphaThreshold) = 0;
    virtual void beginStencilTest() = 0;
    virtual void beginStencilErase() = 0;
    virtual void endStencil() = 0;

    // Makes a texture from an image file (a full path); null when it cannot be read, with one
    // line on stderr naming the file.
    virtual Texture2D* createTexture(const std::string& fullPath) = 0;
    // Makes a texture from straight-alpha RGBA pixels, rows from the top (bitmap text, tests).
    virtual Texture2D* createTextureFromPixels(const std::string& name, const uint8_t* rgba,
                                               int width, int height) = 0;
    // New pixels, of any size, for a texture made from pixels by this renderer, so that changing
    // text makes no new texture; it keeps its name. False, the texture unchanged, without pixels.
    virtual bool replaceTexturePixels(Texture2D* texture, const uint8_t* rgba, int width,
                                      int height) = 0;
    // Called by Texture2D's destructor.
    virtual void destroyTexture(uintptr_t handle) = 0;
};

}  // namespace qz
