/*
 * Draws textured or plain quads in batches, with nested stencil clipping, and creates the textures
 * they use. Quads collect in _batch while texture and blend mode stay the same, and flush turns
 * them into one draw call using whatever program, stencil and colour state is then current.
 * Anything that changes such state or a texture in use must therefore flush first. A frame runs
 * from beginFrame to endFrame; init must have succeeded before it, and setTarget supplies the
 * viewport. The calls need a current GL context.
 */
#include "backend/gles2/GlRenderer.h"

#include <cstddef>
#include <cstdio>
#include <string>

#include "engine/renderer/PngSize.h"
#include "engine/renderer/Texture2D.h"

namespace qz {

namespace {

// The vertex buffer takes the scene graph's quads as they are.
static_assert(sizeof(Quad) == 4 * sizeof(Vertex), "quads must be tightly packed vertices");

// 16-bit indices reach 65536 vertices, four per quad.
constexpr int MAX_BATCH_QUADS = 16384;
// An 8-bit stencil buffer counts this many nested levels.
constexpr size_t MAX_STENCIL_LEVELS = 255;

// u_projection holds a scale in xy and an offset in zw, which is all a flat 2D view needs in place
// of a matrix.
const char* const VERTEX_SHADER = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    v_texCoord = a_texCoord;
    v_color = a_color;
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
}
)";

// One source gives four programs through the two defines. The alpha test matters for stencils: a
// discarded pixel does not touch the stencil buffer, so a mask takes the shape of its picture and
// not of its quad.
const char* const FRAGMENT_SHADER = R"(
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
#ifdef TEXTURED
    vec4 color = texture2D(u_texture, v_texCoord) * v_color;
#else
    vec4 color = v_color;
#endif
#ifdef ALPHA_TEST
    if (color.a <= u_alphaThreshold) {
        discard;
    }
#endif
    gl_FragColor = color;
}
)";

}  // namespace

GlRenderer::GlRenderer(std::unique_ptr<ImageDecoder> decoder) : _decoder(std::move(decoder)) {}

// Buffer names still 0 because init did not get that far are ignored by GL. The programs are freed
// by their own destructors.
GlRenderer::~GlRenderer() {
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
}

bool GlRenderer::init() {
    static const char* const names[] = {"solid", "solid stencil", "textured", "textured stencil"};
    for (int textured = 0; textured < 2; ++textured) {
        for (int alphaTest = 0; alphaTest < 2; ++alphaTest) {
            // The names above are listed in this index order, so the two must change together.
            int index = programIndex(textured != 0, alphaTest != 0);
            std::string fragment = std::string(textured ? "#define TEXTURED\n" : "") +
                                   (alphaTest ? "#define ALPHA_TEST\n" : "") + FRAGMENT_SHADER;
            if (!_programs[index].build(names[index], VERTEX_SHADER, fragment.c_str())) {
                return false;
            }
            _projectionUniforms[index] = _programs[index].uniform("u_projection");
            _thresholdUniforms[index] = _programs[index].uniform("u_alphaThreshold");
            // glUniform calls act on the program in use, so it has to be selected first. The plain
            // programs have no u_texture; their location is -1, which GL ignores.
            _programs[index].use();
            glUniform1i(_programs[index].uniform("u_texture"), 0);
        }
    }

    std::vector<GLushort> indices;
    indices.reserve(MAX_BATCH_QUADS * 6);
    for (int quad = 0; quad < MAX_BATCH_QUADS; ++quad) {
        // Corners are bottom-left, bottom-right, top-left, top-right.
        const GLushort first = static_cast<GLushort>(quad * 4);
        // Two triangles share the edge between corners 1 and 2: quad 1 gives 4, 5, 6 and 6, 5, 7.
        // The last quad starts at 65532 and ends at 65535, the largest value a GLushort holds.
        for (GLushort corner : {0, 1, 2, 2, 1, 3}) {
            indices.push_back(static_cast<GLushort>(first + corner));
        }
    }
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    // Left bound for good: flush draws from it without binding it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    // Must be bound before the attribute pointers are set, because each pointer remembers the
    // buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const GLsizei stride = sizeof(Vertex);
    glVertexAttribPointer(GlProgram::POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(GlProgram::TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    // Colour bytes are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(GlProgram::COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(GlProgram::POSITION);
    glEnableVertexAttribArray(GlProgram::TEX_COORD);
    glEnableVertexAttribArray(GlProgram::COLOR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    _batch.reserve(MAX_BATCH_QUADS);
    return true;
}

void GlRenderer::setTarget(int pixelWidth, int pixelHeight, const Size& designSize) {
    // A window reported with no size counts as one pixel, and a design size that is not positive
    // is ignored in favour of the previous one, because flush divides by it.
    _pixelWidth = pixelWidth > 0 ? pixelWidth : 1;
    _pixelHeight = pixelHeight > 0 ? pixelHeight : 1;
    if (designSize.width > 0.f && designSize.height > 0.f) {
        _designSize = designSize;
    }
    _viewport = DesignViewport::fit(_pixelWidth, _pixelHeight, _designSize);
}

void GlRenderer::beginFrame(const Color4B& clearColor) {
    // Quads left over from outside a frame are dropped, along with stencils that were not closed.
    _batch.clear();
    _stencilThresholds.clear();
    _alphaTest = false;
    _drawCalls = 0;
    glViewport(_viewport.x, _viewport.y, _viewport.width, _viewport.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    // Clearing obeys the colour and stencil masks, and a stencil phase may have left colour writes
    // off, so both are opened before glClear.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearStencil(0);
    // Black bars where a window of another shape leaves room beside the design area.
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // glClear ignores the viewport but keeps to the scissor box. The first clear covers the whole
    // window and this second one only the design area, which leaves the bars black.
    glEnable(GL_SCISSOR_TEST);
    glScissor(_viewport.x, _viewport.y, _viewport.width, _viewport.height);
    glClearColor(clearColor.r / 255.f, clearColor.g / 255.f, clearColor.b / 255.f,
                 clearColor.a / 255.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::endFrame() {
    // The last batch has to go out before the draw calls are counted.
    flush();
    _lastFrameDrawCalls = _drawCalls;
    ++_frameCount;
}

void GlRenderer::drawQuads(Texture2D* texture, const Quad* quads, int count, BlendMode blend) {
    if (quads == nullptr || count <= 0) {
        return;
    }
    // A null texture becomes handle 0, which flush takes as a request for the plain colour
    // program.
    const GLuint handle = texture != nullptr ? static_cast<GLuint>(texture->getHandle()) : 0;
    if (!_batch.empty() && (handle != _batchTexture || blend != _batchBlend)) {
        flush();
    }
    _batchTexture = handle;
    _batchBlend = blend;
    for (int i = 0; i < count; ++i) {
        // A long run is split to fit the index buffer: 20000 quads on an empty batch go out as
        // 16384 now, with 3616 left waiting. The quads are copied, so the caller may reuse its
        // array on return.
        if (static_cast<int>(_batch.size()) == MAX_BATCH_QUADS) {
            flush();
        }
        _batch.push_back(quads[i]);
    }
}

void GlRenderer::flush() {
    if (_batch.empty()) {
        return;
    }
    const bool textured = _batchTexture != 0;
    const int index = programIndex(textured, _alphaTest);
    _programs[index].use();
    // Maps design units to clip space with the origin at the bottom left: on a 720 wide design, x
    // 0 gives -1, 360 gives 0 and 720 gives 1.
    glUniform4f(_projectionUniforms[index], 2.f / _designSize.width, 2.f / _designSize.height, -1.f,
                -1.f);
    if (_alphaTest) {
        glUniform1f(_thresholdUniforms[index], _alphaThreshold);
    }
    if (textured) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, _batchTexture);
    }
    if (_batchBlend == BlendMode::Additive) {
        // Additive quads brighten the colour but leave the alpha already in the target unchanged.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        // Alpha has its own factors so that coverage adds up properly: 0.5 drawn over 0.5 gives
        // 0.5 + 0.5 * 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // Gives the buffer fresh storage for each batch, so the driver need not wait for an earlier
    // draw still reading the old data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_batch.size() * sizeof(Quad)),
                 _batch.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_batch.size() * 6), GL_UNSIGNED_SHORT,
                   nullptr);
    ++_drawCalls;
    _batch.clear();
}

// Expects at least one open stencil, since it reads the last threshold; the callers check or push
// first. Colour writes are off while a mask is written or erased, and on again for the content it
// clips.
void GlRenderer::applyStencilPhase(StencilPhase phase) {
    // Level n covers the pixels inside all n open stencils; its pixels hold the value n.
    const GLint level = static_cast<GLint>(_stencilThresholds.size());
    glEnable(GL_STENCIL_TEST);
    switch (phase) {
        case StencilPhase::Write:
            // Only pixels already inside the outer stencils are raised. At level 2 a pixel holding
            // 1 becomes 2 and one holding 0 stays out, which cuts the inner mask to the outer one.
            glStencilFunc(GL_EQUAL, level - 1, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
            break;
        case StencilPhase::Test:
            glStencilFunc(GL_EQUAL, level, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            break;
        case StencilPhase::Erase:
            // Drawing the same mask again takes its pixels from n back to n - 1, so the next
            // stencil at this depth starts from a clean outer level.
            glStencilFunc(GL_EQUAL, level, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
            break;
    }
    const bool marking = phase != StencilPhase::Test;
    const GLboolean drawColour = marking ? GL_FALSE : GL_TRUE;
    glColorMask(drawColour, drawColour, drawColour, drawColour);
    _alphaTest = marking;
    // The innermost threshold. Once an inner stencil has ended this is the outer one's again,
    // ready for its own erase.
    _alphaThreshold = _stencilThresholds.back();
}

void GlRenderer::beginStencilWrite(float alphaThreshold) {
    // Waiting quads belong to the state before the mask and must be drawn under it. The other
    // stencil calls flush first for the same reason.
    flush();
    if (_stencilThresholds.size() == MAX_STENCIL_LEVELS) {
        std::fprintf(stderr,
                     "qz::GlRenderer::beginStencilWrite: more than %zu nested clipping nodes; "
                     "the stencil buffer has 8 bits\n",
                     MAX_STENCIL_LEVELS);
        return;
    }
    // Pushed before the phase is applied, because the phase takes its level from the stack's size.
    _stencilThresholds.push_back(alphaThreshold);
    applyStencilPhase(StencilPhase::Write);
}

void GlRenderer::beginStencilTest() {
    flush();
    if (!_stencilThresholds.empty()) {
        applyStencilPhase(StencilPhase::Test);
    }
}

void GlRenderer::beginStencilErase() {
    flush();
    if (!_stencilThresholds.empty()) {
        applyStencilPhase(StencilPhase::Erase);
    }
}

void GlRenderer::endStencil() {
    flush();
    if (_stencilThresholds.empty()) {
        return;
    }
    // Closes the innermost stencil. With others still open, drawing goes on clipped to the next
    // one out; after the last, stencil and alpha tests go off and colour writes come back. The
    // erase pass has to come before this call, while the level still counts.
    _stencilThresholds.pop_back();
    if (_stencilThresholds.empty()) {
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        _alphaTest = false;
    } else {
        applyStencilPhase(StencilPhase::Test);
    }
}

GLuint GlRenderer::upload(const uint8_t* rgba, int width, int height, int pitch) const {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE0);
    // This replaces the binding on unit 0, which does no harm to a waiting batch because flush
    // binds its own texture again.
    glBindTexture(GL_TEXTURE_2D, texture);
    // Non-power-of-two sizes are fine in GL ES 2.0 with clamping and without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    fillBoundTexture(rgba, width, height, pitch);
    return texture;
}

void GlRenderer::fillBoundTexture(const uint8_t* rgba, int width, int height, int pitch) const {
    // Four bytes per pixel: a picture 100 wide with a pitch of 400 goes up in one call, while a
    // pitch of 416 takes the row by row path.
    if (pitch == width * 4) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return;
    }
    // GL ES 2.0 has no row length setting, so padded rows go up one by one.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    for (int row = 0; row < height; ++row) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, width, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                        rgba + static_cast<size_t>(row) * static_cast<size_t>(pitch));
    }
}

Texture2D* GlRenderer::createTexture(const std::string& fullPath) {
    int width = 0;
    int height = 0;
    std::string problem;
    // The file is checked before the decoder runs, so one that fails here is not decoded. The
    // texture takes its size from the decoded image, not from these two values.
    if (!readPngSize(fullPath, width, height, problem)) {
        std::fprintf(stderr, "qz::GlRenderer::createTexture: cannot use image \"%s\": %s\n",
                     fullPath.c_str(), problem.c_str());
        return nullptr;
    }
    DecodedImage image;
    if (!_decoder->decode(fullPath, image, problem)) {
        std::fprintf(stderr,
                     "qz::GlRenderer::createTexture: cannot read image \"%s\" (%s); save the "
                     "picture again as a PNG\n",
                     fullPath.c_str(), problem.c_str());
        return nullptr;
    }
    GLuint handle = upload(image.rgba.data(), image.width, image.height, image.width * 4);
    return new Texture2D(fullPath, image.width, image.height, handle, this);
}

Texture2D* GlRenderer::createTextureFromPixels(const std::string& name, const uint8_t* rgba,
                                               int width, int height) {
    // Checked before any GL call, so a refusal leaves no texture behind.
    if (!hasTexturePixels("qz::GlRenderer::createTextureFromPixels", name, rgba, width, height)) {
        return nullptr;
    }
    GLuint handle = upload(rgba, width, height, width * 4);
    return new Texture2D(name, width, height, handle, this);
}

bool GlRenderer::replaceTexturePixels(Texture2D* texture, const uint8_t* rgba, int width,
                                      int height) {
    if (!hasTexturePixels("qz::GlRenderer::replaceTexturePixels", texture->getPath(), rgba, width,
                          height)) {
        return false;
    }
    const auto handle = static_cast<GLuint>(texture->getHandle());
    // Quads waiting to be drawn show the old pixels.
    if (!_batch.empty() && handle == _batchTexture) {
        flush();
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, handle);
    // The GL name stays the same, so quads drawn with this texture from now on show the new
    // picture, even when its size differs.
    fillBoundTexture(rgba, width, height, width * 4);
    texture->setPixelSize(width, height);
    return true;
}

void GlRenderer::destroyTexture(uintptr_t handle) {
    const auto texture = static_cast<GLuint>(handle);
    // Quads still waiting on this texture are drawn while it exists; after the delete its name
    // would no longer stand for the picture.
    if (!_batch.empty() && texture == _batchTexture) {
        flush();
    }
    glDeleteTextures(1, &texture);
}

}  // namespace qz
