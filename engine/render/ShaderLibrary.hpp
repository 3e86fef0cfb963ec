#pragma once
#include <string_view>

namespace eng {

// The bodies of the renderer's shaders, written in the subset GLSL 3.30 and GLSL ES 3.00 share;
// GlProgram puts the version line in front.
struct ShaderLibrary {
    static std::string_view MeshVertex();
    static std::string_view MeshFragment();
    static std::string_view SpriteVertex();
    static std::string_view SpriteFragment();
    static std::string_view UiVertex();
    static std::string_view UiFragment();
    // The world's picture over the whole output: scaled, or scaled with its edges smoothed.
    static std::string_view ComposeVertex();
    static std::string_view ComposeFragment();
    static std::string_view SmoothFragment();
};

}  // namespace eng
