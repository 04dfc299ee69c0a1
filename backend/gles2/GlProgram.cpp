/*
 * Compiles a vertex and a fragment shader, links them into one program and owns that program until
 * destruction. build puts a header suited to the current context before both sources, and a
 * failure at any stage prints the driver's log and leaves no program behind. A GL context must be
 * current when build is called.
 */
#include "backend/gles2/GlProgram.h"

#include <cstdio>
#include <string>

namespace qz {

namespace {

// GLSL ES 1.00 and desktop GLSL 1.20 share the subset the sources are written in.
const char* versionHeader() {
    return isDesktopGl() ? "#version 120\n" : "#version 100\nprecision mediump float;\n";
}

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // GL's length counts the closing zero and may be 0 when there is no log; at least one byte
    // keeps &log[0] valid.
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, &log[0]);
    } else {
        glGetShaderInfoLog(object, length, nullptr, &log[0]);
    }
    return log.c_str();
}

}  // namespace

GlProgram::~GlProgram() {
    // An object that was never built makes no GL call here.
    if (_program != 0) {
        glDeleteProgram(_program);
    }
}

GLuint GlProgram::compile(GLenum stage, const char* source) const {
    GLuint shader = glCreateShader(stage);
    // The header goes first because #version has to come before any other shader code.
    const char* parts[] = {versionHeader(), source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::fprintf(stderr, "qz::GlProgram: the %s %s shader does not compile: %s\n", _name,
                     stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                     infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool GlProgram::build(const char* name, const char* vertexSource, const char* fragmentSource) {
    // Stored first, since compile prints it. Only the pointer is kept, so the text must stay alive
    // while it may be used.
    _name = name;
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (vertex == 0 || fragment == 0) {
        // One of the two may be 0, which glDeleteShader ignores.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    // Attribute locations take effect at linking, so they must be bound before it.
    glBindAttribLocation(_program, POSITION, "a_position");
    glBindAttribLocation(_program, TEX_COORD, "a_texCoord");
    glBindAttribLocation(_program, COLOR, "a_color");
    glLinkProgram(_program);
    // The shaders are still attached, so GL only marks them and frees them along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::fprintf(stderr, "qz::GlProgram: the %s shaders do not link: %s\n", _name,
                     infoLog(_program, true).c_str());
        glDeleteProgram(_program);
        // Keeps the destructor from deleting the same name again.
        _program = 0;
        return false;
    }
    return true;
}

GLint GlProgram::uniform(const char* uniformName) const {
    return glGetUniformLocation(_program, uniformName);
}

}  // namespace qz
