#include "engine/render/GlyphOutline.hpp"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Pieces for a curve whose control points stray `bend` pixels from a straight line's: the
// chord of a piece with parameter step h misses a quadratic by bend x h^2 / 4.
int Pieces(float bend) {
    const float pieces = std::ceil(std::sqrt(bend / (4.0f * GlyphOutline::kTolerance)));
    return std::clamp(static_cast<int>(pieces), 1, 64);
}

class Flattener {
public:
    explicit Flattener(std::vector<EdgeSegment>& out) : edges(out) {}

    void Move(glm::vec2 p) {
        Close();
        start = pen = p;
        open = true;
    }
    void Line(glm::vec2 p) {
        if (p != pen) {
            edges.push_back({pen, p});
        }
        pen = p;
    }
    void Quad(glm::vec2 c, glm::vec2 p) {
        const glm::vec2 from = pen;
        const glm::vec2 d = from - 2.0f * c + p;
        const int n = Pieces(std::sqrt(d.x * d.x + d.y * d.y));
        for (int i = 1; i <= n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n);
            const float u = 1.0f - t;
            Line(i == n ? p : u * u * from + 2.0f * u * t * c + t * t * p);
        }
    }
    void Cubic(glm::vec2 c0, glm::vec2 c1, glm::vec2 p) {
        const glm::vec2 from = pen;
        const glm::vec2 d0 = from - 2.0f * c0 + c1;
        const glm::vec2 d1 = c0 - 2.0f * c1 + p;
        // A cubic bends at most three times as far as a quadratic of its larger second difference.
        const float bend =
            std::max(std::sqrt(d0.x * d0.x + d0.y * d0.y), std::sqrt(d1.x * d1.x + d1.y * d1.y));
        const int n = Pieces(3.0f * bend);
        for (int i = 1; i <= n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n);
            const float u = 1.0f - t;
            Line(i == n ? p
                        : u * u * u * from + 3.0f * u * u * t * c0 + 3.0f * u * t * t * c1 +
                              t * t * t * p);
        }
    }
    // An open contour would upset the winding of every row it crosses.
    void Close() {
        if (open) {
            Line(start);
        }
        open = false;
    }

private:
    std::vector<EdgeSegment>& edges;
    glm::vec2 start{0.0f};
    glm::vec2 pen{0.0f};
    bool open = false;
};

}  // namespace

std::vector<EdgeSegment> GlyphOutline::Edges(const stbtt_fontinfo& font, int glyph, float scale,
                                             glm::vec2 origin) {
    std::vector<EdgeSegment> edges;
    stbtt_vertex* vertices = nullptr;
    const int count = stbtt_GetGlyphShape(&font, glyph, &vertices);
    auto at = [&](float x, float y) { return glm::vec2(x * scale, -y * scale) - origin; };
    Flattener flat(edges);
    for (int i = 0; i < count; ++i) {
        const stbtt_vertex& v = vertices[i];
        const glm::vec2 p = at(v.x, v.y);
        switch (v.type) {
            case STBTT_vmove:
                flat.Move(p);
                break;
            case STBTT_vline:
                flat.Line(p);
                break;
            case STBTT_vcurve:
                flat.Quad(at(v.cx, v.cy), p);
                break;
            case STBTT_vcubic:
                flat.Cubic(at(v.cx, v.cy), at(v.cx1, v.cy1), p);
                break;
            default:
                break;
        }
    }
    flat.Close();
    stbtt_FreeShape(&font, vertices);
    return edges;
}

}  // namespace eng
