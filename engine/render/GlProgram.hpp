#pragma once
#include "engine/render/GlApi.hpp"

#include <string>
#include <string_view>

namespace eng {

// A linked vertex + fragment shader program. Each shader is one source shared by desktop GL
// and GL ES: only the version line put in front of it differs.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure `error` names the program and holds the driver's log.
    bool Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
               bool gles, std::string& error);
    void Use() const { glUseProgram(program); }
    GLint Uniform(const char* uniformName) const {
        return glGetUniformLocation(program, uniformName);
    }
    GLuint Id() const { return program; }

    // The version line for the context kind.
    static const char* VersionLine(bool gles) {
        return gles ? "#version 300 es\n" : "#version 330 core\n";
    }

private:
    GLuint program = 0;
};

}  // namespace eng
