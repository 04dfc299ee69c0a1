#pragma once

#include <memory>
#include <vector>

#include "backend/gles2/GlApi.h"
#include "backend/gles2/GlProgram.h"
#include "engine/platform/DesignViewport.h"
#include "engine/renderer/ImageDecoder.h"
#include "engine/renderer/Renderer.h"

namespace qz {

// Draws the scene graph's quads with OpenGL ES 2.0 level features (also on desktop GL 2.1):
// consecutive quads of one texture and blend mode become one draw call, clipping uses the
// stencil buffer with one level per open stencil. Needs a current GL context with a stencil
// buffer for its whole life, and outlives every texture it made.
class GlRenderer : public Renderer {
  public:
    explicit GlRenderer(std::unique_ptr<ImageDecoder> decoder);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Shaders and buffers; false, with the reason on stderr, when the context cannot run them.
    bool init();
    // The drawable surface in pixels; the design area is drawn in its DesignViewport, black bars
    // beside it.
    void setTarget(int pixelWidth, int pixelHeight, const Size& designSize);

    void beginFrame(const Color4B& clearColor) override;
    void endFrame() override;
    void drawQuads(Texture2D* texture, const Quad* quads, int count, BlendMode blend) override;

    void beginStencilWrite(float alphaThreshold) override;
    void beginStencilTest() override;
    void beginStencilErase() override;
    void endStencil() override;

    Texture2D* createTexture(const std::string& fullPath) override;
    Texture2D* createTextureFromPixels(const std::string& name, const uint8_t* rgba, int width,
                                       int height) override;
    bool replaceTexturePixels(Texture2D* texture, const uint8_t* rgba, int width,
                              int height) override;
    void destroyTexture(uintptr_t handle) override;

    // Draw calls of the last finished frame.
    int getDrawCallCount() const { return _lastFrameDrawCalls; }
    unsigned getFrameCount() const { return _frameCount; }

  private:
    enum class StencilPhase { Write, Test, Erase };
    // Index of a program in _programs: textured or solid, with or without the alpha test.
    static int programIndex(bool textured, bool alphaTest) {
        return (textured ? 2 : 0) + (alphaTest ? 1 : 0);
    }

    GLuint upload(const uint8_t* rgba, int width, int height, int pitch) const;
    void fillBoundTexture(const uint8_t* rgba, int width, int height, int pitch) const;
    void flush();
    void applyStencilPhase(StencilPhase phase);

    GlProgram _programs[4];
    GLint _projectionUniforms[4] = {-1, -1, -1, -1};
    GLint _thresholdUniforms[4] = {-1, -1, -1, -1};
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;

    int _pixelWidth = 1;
    int _pixelHeight = 1;
    Size _designSize = Size(1.f, 1.f);
    DesignViewport::Area _viewport{0, 0, 1, 1};

    std::vector<Quad> _batch;
    GLuint _batchTexture = 0;
    BlendMode _batchBlend = BlendMode::Alpha;

    // Alpha thresholds of the open stencil levels, innermost last.
    std::vector<float> _stencilThresholds;
    bool _alphaTest = false;
    float _alphaThreshold = 0.f;

    int _drawCalls = 0;
    int _lastFrameDrawCalls = 0;
    unsigned _frameCount = 0;
    std::unique_ptr<ImageDecoder> _decoder;
};

}  // namespace qz
