#include "engine/render/ShaderLibrary.hpp"

#include <utility>

namespace eng {

namespace {

// Flat-shaded meshes: each face carries its own normal, lit by the sun plus a sky/ground
// ambient. Instances bring the model matrix, the normal matrix and the tint. A face's three
// vertices share normal and colour, so the light is worked out once a vertex and the fragments
// only copy it: far less work a pixel, the same picture.
constexpr std::string_view kMeshVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec3 aNormal0;
layout(location = 8) in vec3 aNormal1;
layout(location = 9) in vec3 aNormal2;
layout(location = 10) in vec4 aTint;
uniform mat4 uViewProjection;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform float uSunWrap;
flat out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec3 n = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
    vec4 color = aColor * aTint;
    float sun = max(dot(n, -uSunDirection), 0.0) * (1.0 - uSunWrap) + uSunWrap;
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vColor = vec4(min(color.rgb * (ambient + uSunColor * sun), vec3(1.0)), color.a);
    gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

// `flat` has to stand on both sides, here and in the vertex stage. The precision line is needed by
// OpenGL ES, which gives fragment shaders no default precision for floats.
constexpr std::string_view kMeshFragment = R"(
precision highp float;
flat in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// Particles and soft shadows: quads already placed in the world on the CPU.
constexpr std::string_view kSpriteVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aShape;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out float vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The distance from the quad's centre sets the coverage, with the rim at 1. Shape 0 is a disc, 1 a
// square and 2 a soft shadow; the tests lie halfway between, so small interpolation errors do no
// harm. A shadow is full up to 0.5 and then fades: at 0.75 its coverage is 0.5, so a colour alpha
// of 0.6 becomes 0.3. A disc fades over about one pixel, and the 1e-4 floor keeps the two
// smoothstep edges apart.
constexpr std::string_view kSpriteFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
in float vShape;
layout(location = 0) out vec4 fragColor;
void main() {
    float r = length(vUv);
    float alpha;
    if (vShape > 1.5) {
        alpha = 1.0 - smoothstep(0.5, 1.0, r);  // soft shadow
    } else if (vShape > 0.5) {
        alpha = 1.0;  // square
    } else {
        float edge = max(fwidth(r), 1e-4);
        alpha = 1.0 - smoothstep(1.0 - edge, 1.0, r);
    }
    if (alpha <= 0.0) {
        discard;
    }
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

// The UI: panels as signed-distance shapes (rect, rounded rect, circle) with an outline, and
// glyphs of the distance-field font atlas with an outline; both cut by a fill amount
// (horizontal, vertical, radial) and a clip box. Positions are pixels with y down. The fragment
// shader is built in variants that leave out what a run of quads does not use (UiFeature): a
// software renderer pays for every branch of a pixel, taken or not.
constexpr std::string_view kUiVertex = R"(
precision highp float;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aAtlasUv;
layout(location = 2) in vec2 aRectUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aOutlineColor;
layout(location = 5) in vec4 aShape;
layout(location = 6) in vec4 aFill;
layout(location = 7) in vec4 aClip;
uniform vec2 uScreenSize;
out vec2 vPosition;
out vec2 vAtlasUv;
out vec2 vRectUv;
out vec4 vColor;
out vec4 vOutlineColor;
out vec4 vShape;
out vec4 vFill;
out vec4 vClip;
void main() {
    vPosition = aPosition;
    vAtlasUv = aAtlasUv;
    vRectUv = aRectUv;
    vColor = aColor;
    vOutlineColor = aOutlineColor;
    vShape = aShape;
    vFill = aFill;
    vClip = aClip;
    vec2 ndc = aPosition / uScreenSize * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

// Shapes reduce to `inside`, a distance in pixels, and adding 0.5 spreads the edge over one pixel:
// 0 gives half coverage. With an outline of 2, a panel pixel at inside 1 has core 0 and takes the
// outline colour, while one at 3 has core 1 and takes the fill. A glyph pixel at -1 has body 0 but
// outer 1, so its outline lies outside the letter. The corner radius is held to half the shorter
// side, beyond which the box formula would break down.
constexpr std::string_view kUiFragment = R"(
precision highp float;
in vec2 vPosition;
in vec2 vAtlasUv;
in vec2 vRectUv;
in vec4 vColor;
in vec4 vOutlineColor;
in vec4 vShape;
in vec4 vFill;
in vec4 vClip;
uniform sampler2D uAtlas;
uniform float uAtlasEdge;
layout(location = 0) out vec4 fragColor;

const float kTwoPi = 6.28318530718;

// vFill: x mode (0 rect/rounded rect, 1 circle, 2 glyph), y fill method (0 none,
// 1 horizontal, 2 vertical, 3 radial), z origin + 4 when counter-clockwise, w amount.
bool Filled() {
    int method = int(vFill.y + 0.5);
    if (method == 0) {
        return true;
    }
    float amount = vFill.w;
    int origin = int(vFill.z + 0.5);
    bool counter = origin >= 4;
    origin = origin - (counter ? 4 : 0);
    // Panels reach a pixel past their rect for the antialiased edge: a full fill keeps it.
    if (method == 1) {
        float t = clamp(origin == 0 ? vRectUv.x : 1.0 - vRectUv.x, 0.0, 1.0);
        return t <= amount;
    }
    if (method == 2) {
        float t = clamp(origin == 0 ? 1.0 - vRectUv.y : vRectUv.y, 0.0, 1.0);
        return t <= amount;
    }
    if (amount >= 1.0) {
        return true;
    }
    vec2 p = vec2(vRectUv.x - 0.5, 0.5 - vRectUv.y);
    vec2 start = origin == 0 ? vec2(0.0, -1.0)
               : origin == 1 ? vec2(1.0, 0.0)
               : origin == 2 ? vec2(0.0, 1.0) : vec2(-1.0, 0.0);
    // Angle from the start direction, growing clockwise on screen.
    float angle = atan(start.x * p.y - start.y * p.x, dot(start, p));
    angle = counter ? angle : -angle;
    if (angle < 0.0) {
        angle += kTwoPi;
    }
    return angle / kTwoPi <= amount;
}

float RoundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

void main() {
    if (vPosition.x < vClip.x || vPosition.y < vClip.y || vPosition.x > vClip.z ||
        vPosition.y > vClip.w) {
        discard;
    }
#if UI_FILL
    if (!Filled()) {
        discard;
    }
#endif
#if UI_GLYPH + UI_SHAPE + UI_CIRCLE > 1
    int mode = int(vFill.x + 0.5);
#elif UI_GLYPH
    const int mode = 2;
#elif UI_CIRCLE
    const int mode = 1;
#else
    const int mode = 0;
#endif
    float inside;   // distance into the shape, pixels (negative outside)
#if UI_GLYPH
    if (mode == 2) {
        // vShape.x: pixels per unit of the atlas value at this size.
        inside = (texture(uAtlas, vAtlasUv).r - uAtlasEdge) * vShape.x;
    } else
#endif
    {
        vec2 halfSize = vShape.xy;
        vec2 p = (vRectUv - 0.5) * 2.0 * halfSize;
        inside = mode == 1 ? min(halfSize.x, halfSize.y) - length(p)
                           : -RoundedBox(p, halfSize, min(vShape.z, min(halfSize.x, halfSize.y)));
    }
    float body = clamp(inside + 0.5, 0.0, 1.0);
    vec4 color = vec4(vColor.rgb, vColor.a * body);
#if UI_OUTLINE
    float outline = vShape.w;
    if (outline > 0.0) {
        // The outline is the band from the edge inwards for panels, outwards for glyphs.
        float outer = mode == 2 ? clamp(inside + outline + 0.5, 0.0, 1.0) : body;
        float core = mode == 2 ? body : clamp(inside - outline + 0.5, 0.0, 1.0);
        color = vec4(mix(vOutlineColor.rgb, vColor.rgb, core),
                     mix(vOutlineColor.a * outer, vColor.a, core));
    }
#endif
    if (color.a <= 0.0) {
        discard;
    }
    fragColor = color;
}
)";

// The world picture drawn over the whole output: one triangle past the corners, with the
// picture's coordinates from the vertex number (no buffers).
constexpr std::string_view kComposeVertex = R"(
precision highp float;
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The world picture, scaled to the output with linear filtering.
constexpr std::string_view kComposeFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uPicture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uPicture, vUv).rgb, 1.0);
}
)";

// The world picture with its stair-stepped edges softened: where the light steps sharply
// between a pixel and its neighbours, it is blended with the two across the step, as far as
// the step is sharp. Flat faces (most of a low-poly picture) keep their pixel. Five unfiltered
// reads a pixel: a software renderer pays three times as much for each filtered one.
constexpr std::string_view kSmoothFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uPicture;
uniform vec2 uTexel;  // one pixel of the picture
layout(location = 0) out vec4 fragColor;

float Light(vec3 c) {
    return dot(c, vec3(0.299, 0.587, 0.114));
}

void main() {
    ivec2 p = ivec2(vUv / uTexel);
    ivec2 top = textureSize(uPicture, 0) - 1;
    vec3 c = texelFetch(uPicture, p, 0).rgb;
    vec3 n = texelFetch(uPicture, min(p + ivec2(0, 1), top), 0).rgb;
    vec3 s = texelFetch(uPicture, max(p - ivec2(0, 1), ivec2(0)), 0).rgb;
    vec3 e = texelFetch(uPicture, min(p + ivec2(1, 0), top), 0).rgb;
    vec3 w = texelFetch(uPicture, max(p - ivec2(1, 0), ivec2(0)), 0).rgb;
    float lc = Light(c);
    float vertical = abs(Light(n) - lc) + abs(Light(s) - lc);
    float horizontal = abs(Light(e) - lc) + abs(Light(w) - lc);
    // Across a horizontal edge the light changes vertically: blend with the pixels above and
    // below (at most half, a 1-2-1 blur); the same sideways.
    float k = clamp((max(vertical, horizontal) - 0.06) * 4.0, 0.0, 0.5);
    vec3 across = vertical > horizontal ? (n + s) * 0.5 : (e + w) * 0.5;
    fragColor = vec4(mix(c, across, k), 1.0);
}
)";

}  // namespace

std::string_view ShaderLibrary::ComposeVertex() {
    return kComposeVertex;
}
std::string_view ShaderLibrary::ComposeFragment() {
    return kComposeFragment;
}
std::string_view ShaderLibrary::SmoothFragment() {
    return kSmoothFragment;
}

std::string_view ShaderLibrary::MeshVertex() {
    return kMeshVertex;
}
std::string_view ShaderLibrary::MeshFragment() {
    return kMeshFragment;
}
std::string_view ShaderLibrary::SpriteVertex() {
    return kSpriteVertex;
}
std::string_view ShaderLibrary::SpriteFragment() {
    return kSpriteFragment;
}
std::string_view ShaderLibrary::UiVertex() {
    return kUiVertex;
}
std::string ShaderLibrary::UiFragment(unsigned features) {
    std::string source;
    const std::pair<unsigned, const char*> flags[] = {{kUiGlyph, "UI_GLYPH"},
                                                      {kUiShape, "UI_SHAPE"},
                                                      {kUiCircle, "UI_CIRCLE"},
                                                      {kUiFill, "UI_FILL"},
                                                      {kUiOutline, "UI_OUTLINE"}};
    for (const auto& [bit, name] : flags) {
        source += std::string("#define ") + name + ((features & bit) != 0 ? " 1\n" : " 0\n");
    }
    source += kUiFragment;
    return source;
}

}  // namespace eng
