/*
 * Turns a vertex and a fragment shader body into one linked GL program. Build compiles the vertex
 * stage, then the fragment stage, links them, and replaces the held program only once linking has
 * succeeded, so a failed rebuild leaves the earlier one usable. Each failure path deletes the GL
 * objects made so far and puts the driver's log in the error text. Building needs a current GL
 * context.
 */
#include "engine/render/GlProgram.hpp"

#include <vector>

namespace eng {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // At least one zero byte, so a log length of 0 still reads back as an empty string.
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return text.data();
}

GLuint Compile(GLenum kind, std::string_view body, bool gles, std::string& log) {
    // GLSL wants the version line ahead of all other code, so a body must not bring its own.
    const std::string source = std::string(GlProgram::VersionLine(gles)) + std::string(body);
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        log = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program != 0) {
        glDeleteProgram(program);
    }
}

bool GlProgram::Build(std::string_view name, std::string_view vertexBody,
                      std::string_view fragmentBody, bool gles, std::string& error) {
    std::string log;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, gles, log);
    if (vs == 0) {
        error = std::string(name) + " vertex shader: " + log;
        return false;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody, gles, log);
    if (fs == 0) {
        glDeleteShader(vs);
        error = std::string(name) + " fragment shader: " + log;
        return false;
    }
    const GLuint linked = glCreateProgram();
    glAttachShader(linked, vs);
    glAttachShader(linked, fs);
    glLinkProgram(linked);
    // An attached shader is only marked for deletion here; GL frees it when the program it is
    // attached to goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(linked, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string(name) + " link: " + InfoLog(linked, true);
        glDeleteProgram(linked);
        return false;
    }
    if (program != 0) {
        glDeleteProgram(program);
    }
    program = linked;
    return true;
}

}  // namespace eng
