#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/renderer/Renderer.h"

namespace qz {

// Draws nothing and records what one frame asked for, so tests can read what was drawn.
// Textures know only their size, read from the PNG header.
class HeadlessRenderer : public Renderer {
  public:
    enum class Op { DrawQuads, StencilWrite, StencilTest, StencilErase, StencilEnd };

    struct Command {
        Op op = Op::DrawQuads;
        // DrawQuads: quads [firstQuad, firstQuad + quadCount) of getQuads(). The texture is
        // compared by address only; it may be gone once the frame is over.
        const Texture2D* texture = nullptr;
        int firstQuad = 0;
        int quadCount = 0;
        BlendMode blend = BlendMode::Alpha;
        // StencilWrite only.
        float alphaThreshold = 0.f;
        // Stencil levels open once the command has run.
        int stencilDepth = 0;
    };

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

    // What the latest frame drew (the one in progress, or the last one ended).
    const std::vector<Command>& getCommands() const { return _commands; }
    const std::vector<Quad>& getQuads() const { return _quads; }
    const Color4B& getClearColor() const { return _clearColor; }
    int getStencilDepth() const { return _stencilDepth; }
    unsigned getFrameCount() const { return _frames; }
    int getLiveTextureCount() const { return _liveTextures; }

  private:
    void recordStencil(Op op, float alphaThreshold = 0.f);
    Texture2D* makeTexture(const std::string& name, int width, int height);

    std::vector<Command> _commands;
    std::vector<Quad> _quads;
    Color4B _clearColor = Color4B::BLACK;
    int _stencilDepth = 0;
    unsigned _frames = 0;
    uintptr_t _nextHandle = 1;
    int _liveTextures = 0;
    std::set<std::string> _reportedPaths;
};

}  // namespace qz
