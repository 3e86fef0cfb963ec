#pragma once
#include <string>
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
    // What a UI quad needs of the fragment shader; a variant holds the union of its quads'.
    enum UiFeature : unsigned {
        kUiGlyph = 1,  // a distance-field glyph or icon of the atlas
        kUiShape = 2,  // a rect or rounded rect
        kUiCircle = 4,
        kUiFill = 8,  // cut by a fill amount
        kUiOutline = 16,
        kUiAll = 31,
    };
    static std::string UiFragment(unsigned features);
    // The world's picture over the whole output: scaled, or scaled with its edges smoothed.
    static std::string_view ComposeVertex();
    static std::string_view ComposeFragment();
    static std::string_view SmoothFragment();
};

}  // namespace eng
