#pragma once

#include "backend/gles2/GlApi.h"

namespace qz {

// One linked shader pair of the quad renderer. Attributes sit at fixed locations so that every
// program reads the same vertex layout.
class GlProgram {
  public:
    static constexpr GLuint POSITION = 0;
    static constexpr GLuint TEX_COORD = 1;
    static constexpr GLuint COLOR = 2;

    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // The sources hold no #version line; it is chosen for the context (GL ES or desktop GL).
    // False, with the compiler's log on stderr, when a stage does not compile or link.
    bool build(const char* name, const char* vertexSource, const char* fragmentSource);

    void use() const { glUseProgram(_program); }
    GLint uniform(const char* uniformName) const;

  private:
    GLuint compile(GLenum stage, const char* source) const;

    const char* _name = "";
    GLuint _program = 0;
};

}  // namespace qz
