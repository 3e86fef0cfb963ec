/*
 * Assembles flat-shaded meshes from simple solids. A solid works out its corners, puts them
 * through the top matrix of the stack with Place, and hands each face to OutwardFan together with
 * a placed point inside the solid. OutwardFan settles the winding from that point and emits
 * triangles to Face, which appends them with their own vertices and normal. Triangle, Quad and
 * Polygon rely on the caller's winding instead. Build and BuildInto move the collected arrays out
 * and leave the matrix stack as it is.
 */
#include "engine/gfx/MeshBuilder.hpp"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/matrix.hpp>

#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace eng {

namespace {

// Splits a convex outline into a fan, turning it so its normal points away from `inside`.
template <typename EmitFn>
void OutwardFan(const std::vector<glm::vec3>& pts, glm::vec3 inside, EmitFn emit) {
    if (pts.size() < 3) {
        return;
    }
    glm::vec3 centroid(0.0f);
    for (const auto& p : pts) {
        centroid += p;
    }
    centroid /= static_cast<float>(pts.size());
    // Summing the cross products around the centroid gives a normal weighted by area, so a few
    // corners in a straight line do not spoil it as they could a normal taken from one corner.
    glm::vec3 n(0.0f);
    for (size_t i = 0; i < pts.size(); ++i) {
        n += glm::cross(pts[i] - centroid, pts[(i + 1) % pts.size()] - centroid);
    }
    // The corners may come in either direction, and a mirroring matrix does no harm, since the
    // points and `inside` have both been placed already. `inside` must lie off the face's plane,
    // on the solid's side.
    const bool flip = glm::dot(n, centroid - inside) < 0.0f;
    // n corners give n - 2 triangles: four give (0, 1, 2) and (0, 2, 3), or (0, 2, 1) and (0, 3,
    // 2) when flipped.
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        if (flip) {
            emit(pts[0], pts[i + 1], pts[i]);
        } else {
            emit(pts[0], pts[i], pts[i + 1]);
        }
    }
}

}  // namespace

MeshBuilder::MeshBuilder() {
    // The identity at the bottom lets shapes be added without a Push, and stack.back() relies on
    // it.
    stack.push_back(glm::mat4(1.0f));
}

void MeshBuilder::Push(const glm::mat4& m) {
    // The new matrix acts on a point first and the outer ones after it, so m is given in the space
    // of the enclosing Push.
    stack.push_back(stack.back() * m);
}

void MeshBuilder::Pop() {
    // The bottom identity stays even when there are more Pops than Pushes.
    if (stack.size() > 1) {
        stack.pop_back();
    }
}

glm::vec3 MeshBuilder::Place(glm::vec3 p) const {
    return glm::vec3(stack.back() * glm::vec4(p, 1.0f));
}

// Expects points that are already placed: the matrix stack is not applied here, so an unplaced
// point would land in the wrong spot.
void MeshBuilder::Face(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // Written as a negated comparison so that a NaN length is dropped too.
    if (!(len > 1e-12f)) {
        return;  // degenerate: nothing to see and no normal to give it
    }
    const glm::vec3 normal = n / len;
    // Vertices are not shared between triangles, so each can carry its face's normal. With 6
    // vertices present, the new indices are 6, 7 and 8.
    const auto base = static_cast<uint32_t>(mesh.positions.size());
    for (const auto& p : {a, b, c}) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(normal);
        mesh.colors.push_back(color);
    }
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
}

// Corners run counter-clockwise as seen from the front, because the normal is taken from (b - a) x
// (c - a).
void MeshBuilder::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color) {
    // A mirroring placement turns the winding over; turn it back so the face still faces out.
    if (glm::determinant(glm::mat3(stack.back())) < 0.0f) {
        std::swap(b, c);
    }
    Face(Place(a), Place(b), Place(c), color);
}

void MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color) {
    // The split runs along the diagonal from a to c, so four corners that are not in one plane
    // fold there.
    Triangle(a, b, c, color);
    Triangle(a, c, d, color);
}

void MeshBuilder::Polygon(const std::vector<glm::vec3>& points, glm::vec4 color) {
    // The fan starts at the first point, so the outline should be convex. Fewer than three points
    // add nothing.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        Triangle(points[0], points[i], points[i + 1], color);
    }
}

void MeshBuilder::Box(glm::vec3 center, glm::vec3 size, glm::vec4 color) {
    // TaperedBox stands on its bottom face, so the centre moves down by half the height: centre y
    // 1 with size.y 2 puts the bottom at 0.
    TaperedBox(center - glm::vec3(0.0f, size.y * 0.5f, 0.0f), {size.x, size.z}, {size.x, size.z},
               size.y, color);
}

void MeshBuilder::BevelledBox(glm::vec3 center, glm::vec3 size, float bevel, glm::vec4 color) {
    const glm::vec3 h = size * 0.5f;
    // The limit is 90% of the smallest half extent, so the flat faces keep some area. A size of
    // (2, 1, 4) has half extents 1, 0.5 and 2, which caps the bevel at 0.45.
    bevel = std::min(std::max(bevel, 0.0f), std::min(h.x, std::min(h.y, h.z)) * 0.9f);
    // A box that is flat along an axis also ends here, since its limit is zero.
    if (bevel <= 0.0f) {
        Box(center, size, color);
        return;
    }
    // The corner (sx, sy, sz) of the face looking along `axis`: full extent on that axis, pulled
    // in by the bevel on the other two.
    auto corner = [&](int axis, float sx, float sy, float sz) {
        // With half extents of 1 and a bevel of 0.2, corner (1, 1, 1) of the x face is (1, 0.8,
        // 0.8), and that of the y face is (0.8, 1, 0.8).
        glm::vec3 p(sx * (h.x - bevel), sy * (h.y - bevel), sz * (h.z - bevel));
        p[axis] = glm::vec3(sx, sy, sz)[axis] * h[axis];
        return Place(center + p);
    };
    const glm::vec3 inside = Place(center);
    auto emit = [&](glm::vec3 a, glm::vec3 b, glm::vec3 d) { Face(a, b, d, color); };
    for (int axis = 0; axis < 3; ++axis) {
        // u and v are the two axes across the face, in cyclic order: y and z for x, z and x for y,
        // x and y for z.
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (float side : {-1.0f, 1.0f}) {
            // The face itself, as a ring of its four corners.
            std::vector<glm::vec3> ring;
            for (const glm::vec2 uv :
                 {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
                glm::vec3 s(0.0f);
                s[axis] = side;
                s[u] = uv.x;
                s[v] = uv.y;
                ring.push_back(corner(axis, s.x, s.y, s.z));
            }
            OutwardFan(ring, inside, emit);
            // The bevel along the edge it shares with the next axis's face on each side.
            for (float other : {-1.0f, 1.0f}) {
                // Only the edges towards u are bevelled here; those towards v get their strip when
                // v is the main axis. Three axes with two sides each way make 12 strips, one per
                // edge of the box.
                glm::vec3 lo(0.0f);
                lo[axis] = side;
                lo[u] = other;
                lo[v] = -1.0f;
                glm::vec3 hi = lo;
                hi[v] = 1.0f;
                // The second pair runs from hi back to lo so that the four points go round the
                // strip instead of crossing it.
                OutwardFan({corner(axis, lo.x, lo.y, lo.z), corner(axis, hi.x, hi.y, hi.z),
                            corner(u, hi.x, hi.y, hi.z), corner(u, lo.x, lo.y, lo.z)},
                           inside, emit);
            }
        }
    }
    // The three low bits of i choose the signs, so i = 5 is the corner (1, -1, 1). Each triangle
    // closes the gap left where three bevels meet.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 s((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        OutwardFan({corner(0, s.x, s.y, s.z), corner(1, s.x, s.y, s.z), corner(2, s.x, s.y, s.z)},
                   inside, emit);
    }
}

void MeshBuilder::TaperedBox(glm::vec3 bottomCenter, glm::vec2 bottomXZ, glm::vec2 topXZ,
                             float height, glm::vec4 color) {
    const glm::vec2 hb = bottomXZ * 0.5f;
    const glm::vec2 ht = topXZ * 0.5f;
    const glm::vec3 o = bottomCenter;
    // Corners counter-clockwise seen from above, bottom ring then top ring.
    const std::array<glm::vec3, 8> c = {
        Place(o + glm::vec3(-hb.x, 0, -hb.y)),      Place(o + glm::vec3(hb.x, 0, -hb.y)),
        Place(o + glm::vec3(hb.x, 0, hb.y)),        Place(o + glm::vec3(-hb.x, 0, hb.y)),
        Place(o + glm::vec3(-ht.x, height, -ht.y)), Place(o + glm::vec3(ht.x, height, -ht.y)),
        Place(o + glm::vec3(ht.x, height, ht.y)),   Place(o + glm::vec3(-ht.x, height, ht.y)),
    };
    // Half the height up the middle is inside whichever end is wider.
    const glm::vec3 inside = Place(o + glm::vec3(0, height * 0.5f, 0));
    auto emit = [&](glm::vec3 a, glm::vec3 b, glm::vec3 d) { Face(a, b, d, color); };
    OutwardFan({c[0], c[1], c[2], c[3]}, inside, emit);
    OutwardFan({c[4], c[5], c[6], c[7]}, inside, emit);
    // A top of size zero makes a pyramid: the triangles that collapse to a line or a point are
    // dropped by Face.
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        OutwardFan({c[i], c[j], c[j + 4], c[i + 4]}, inside, emit);
    }
}

void MeshBuilder::Cylinder(glm::vec3 baseCenter, float radius, float height, int sides,
                           glm::vec4 color) {
    // Fewer than three sides cannot enclose anything, so the count is raised to 3.
    sides = sides < 3 ? 3 : sides;
    std::vector<glm::vec3> bottom;
    std::vector<glm::vec3> top;
    for (int i = 0; i < sides; ++i) {
        // Offset by half a side so a flat face, not an edge, looks down +Z.
        const float a =
            glm::two_pi<float>() * (static_cast<float>(i) + 0.5f) / static_cast<float>(sides);
        // Radius reaches the corners, not the flat sides: with 4 sides and radius 1 the corners
        // sit at 45, 135, 225 and 315 degrees from +Z, and the flats are about 0.71 from the axis.
        const glm::vec3 r(std::sin(a) * radius, 0.0f, std::cos(a) * radius);
        bottom.push_back(Place(baseCenter + r));
        top.push_back(Place(baseCenter + r + glm::vec3(0, height, 0)));
    }
    const glm::vec3 inside = Place(baseCenter + glm::vec3(0, height * 0.5f, 0));
    auto emit = [&](glm::vec3 a, glm::vec3 b, glm::vec3 d) { Face(a, b, d, color); };
    OutwardFan(bottom, inside, emit);
    OutwardFan(top, inside, emit);
    for (int i = 0; i < sides; ++i) {
        const int j = (i + 1) % sides;
        OutwardFan({bottom[i], bottom[j], top[j], top[i]}, inside, emit);
    }
}

void MeshBuilder::Cone(glm::vec3 baseCenter, float radius, float height, int sides,
                       glm::vec4 color) {
    sides = sides < 3 ? 3 : sides;
    std::vector<glm::vec3> base;
    for (int i = 0; i < sides; ++i) {
        // The same half-side offset as in Cylinder, so a cone with an equal side count and radius
        // lines up with the cylinder under it.
        const float a =
            glm::two_pi<float>() * (static_cast<float>(i) + 0.5f) / static_cast<float>(sides);
        base.push_back(
            Place(baseCenter + glm::vec3(std::sin(a) * radius, 0.0f, std::cos(a) * radius)));
    }
    const glm::vec3 apex = Place(baseCenter + glm::vec3(0, height, 0));
    // A cone narrows upwards, so a point low on the axis stays well inside it.
    const glm::vec3 inside = Place(baseCenter + glm::vec3(0, height * 0.25f, 0));
    auto emit = [&](glm::vec3 a, glm::vec3 b, glm::vec3 d) { Face(a, b, d, color); };
    OutwardFan(base, inside, emit);
    for (int i = 0; i < sides; ++i) {
        OutwardFan({base[i], base[(i + 1) % sides], apex}, inside, emit);
    }
}

void MeshBuilder::Sphere(glm::vec3 center, float radius, int detail, glm::vec4 color) {
    // The golden ratio, which places the 12 points below at the corners of a regular icosahedron.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<glm::vec3> v = {
        {-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
        {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1},
    };
    for (auto& p : v) {
        // The points stay on the unit sphere during subdivision; radius and centre are applied
        // only when the faces are emitted.
        p = glm::normalize(p);
    }
    std::vector<std::array<int, 3>> faces = {
        {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1},
    };
    // Each level turns a face into four, so details 0 to 3 give 20, 80, 320 and 1280 triangles.
    detail = detail < 0 ? 0 : (detail > 3 ? 3 : detail);
    for (int level = 0; level < detail; ++level) {
        std::map<std::pair<int, int>, int> midpoints;
        auto mid = [&](int a, int b) {
            // Two faces share an edge and may name its ends in opposite order. Sorting the pair
            // lets the second face find the midpoint that the first one added.
            const auto key = std::make_pair(std::min(a, b), std::max(a, b));
            auto it = midpoints.find(key);
            if (it != midpoints.end()) {
                return it->second;
            }
            // Normalizing pushes the midpoint out to the sphere; left on the straight edge, it
            // would add triangles without making the shape rounder.
            v.push_back(glm::normalize(v[static_cast<size_t>(a)] + v[static_cast<size_t>(b)]));
            const int index = static_cast<int>(v.size()) - 1;
            midpoints.emplace(key, index);
            return index;
        };
        std::vector<std::array<int, 3>> next;
        for (const auto& f : faces) {
            const int ab = mid(f[0], f[1]);
            const int bc = mid(f[1], f[2]);
            const int ca = mid(f[2], f[0]);
            // Three triangles keep one old corner each, and the fourth joins the midpoints.
            next.push_back({f[0], ab, ca});
            next.push_back({f[1], bc, ab});
            next.push_back({f[2], ca, bc});
            next.push_back({ab, bc, ca});
        }
        faces = std::move(next);
    }
    const glm::vec3 inside = Place(center);
    auto emit = [&](glm::vec3 a, glm::vec3 b, glm::vec3 d) { Face(a, b, d, color); };
    for (const auto& f : faces) {
        OutwardFan({Place(center + v[static_cast<size_t>(f[0])] * radius),
                    Place(center + v[static_cast<size_t>(f[1])] * radius),
                    Place(center + v[static_cast<size_t>(f[2])] * radius)},
                   inside, emit);
    }
}

// The bow points along +Z and the keel lies at keelCenter's height, with the deck above it by
// `height`.
void MeshBuilder::Hull(glm::vec3 keelCenter, float length, float width, float height,
                       float bowLength, glm::vec4 color, glm::vec4 deckColor) {
    const float hl = length * 0.5f;
    const float hw = width * 0.5f;
    // Capping the bow at 90% of the length leaves the deck's straight sides at least a tenth of
    // it.
    bowLength = std::min(std::max(bowLength, 0.0f), length * 0.9f);
    const float shoulder = hl - bowLength;
    const float kw = hw * 0.6f;  // the keel is narrower than the deck
    const float sternRake = length * 0.04f;
    // For length 10 and bowLength 4, the deck has its stern at -5, shoulders at 1 and stem at 5,
    // while the rakes put the keel's at -4.6, -0.4 and 3.6.
    const float bowRake = bowLength * 0.35f;  // the stem leans forward
    const glm::vec3 o = keelCenter;
    // Deck and keel outlines counter-clockwise seen from above: stern corners, shoulders, stem.
    const std::array<glm::vec3, 5> deck = {
        Place(o + glm::vec3(-hw, height, -hl)),      Place(o + glm::vec3(hw, height, -hl)),
        Place(o + glm::vec3(hw, height, shoulder)),  Place(o + glm::vec3(0, height, hl)),
        Place(o + glm::vec3(-hw, height, shoulder)),
    };
    const std::array<glm::vec3, 5> keel = {
        Place(o + glm::vec3(-kw, 0, -hl + sternRake)),
        Place(o + glm::vec3(kw, 0, -hl + sternRake)),
        Place(o + glm::vec3(kw, 0, shoulder - bowRake)),
        Place(o + glm::vec3(0, 0, hl - bowRake)),
        Place(o + glm::vec3(-kw, 0, shoulder - bowRake)),
    };
    const glm::vec3 inside = Place(o + glm::vec3(0, height * 0.5f, 0));
    auto emitHull = [&](glm::vec3 a, glm::vec3 b, glm::vec3 d) { Face(a, b, d, color); };
    auto emitDeck = [&](glm::vec3 a, glm::vec3 b, glm::vec3 d) { Face(a, b, d, deckColor); };
    OutwardFan({deck.begin(), deck.end()}, inside, emitDeck);
    OutwardFan({keel.begin(), keel.end()}, inside, emitHull);
    for (size_t i = 0; i < 5; ++i) {
        const size_t j = (i + 1) % 5;
        // The four corners of a side need not lie in one plane, so each side goes out as two
        // triangles with a normal and an outward test of their own.
        OutwardFan({keel[i], keel[j], deck[j]}, inside, emitHull);
        OutwardFan({keel[i], deck[j], deck[i]}, inside, emitHull);
    }
}

void MeshBuilder::Limb(glm::vec3 from, glm::vec3 to, float thickness, glm::vec4 color) {
    const glm::vec3 axis = to - from;
    const float len = glm::length(axis);
    // Ends that coincide give no direction, and dividing by the length would fail.
    if (len <= 1e-6f) {
        return;
    }
    const glm::vec3 d = axis / len;
    // The helper must not be nearly parallel to the limb, or the cross product shrinks towards
    // zero and cannot be normalized. A vertical limb therefore takes the x axis.
    const glm::vec3 helper = std::abs(d.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 s = glm::normalize(glm::cross(helper, d)) * (thickness * 0.5f);
    const glm::vec3 u = glm::normalize(glm::cross(d, s)) * (thickness * 0.5f);
    std::array<glm::vec3, 8> c{};
    // Corners 0 to 3 lie at `from` and 4 to 7 at `to` in the same order, so c[i] and c[i + 4]
    // share a long edge.
    for (int end = 0; end < 2; ++end) {
        const glm::vec3 p = end == 0 ? from : to;
        c[end * 4 + 0] = Place(p - s - u);
        c[end * 4 + 1] = Place(p + s - u);
        c[end * 4 + 2] = Place(p + s + u);
        c[end * 4 + 3] = Place(p - s + u);
    }
    const glm::vec3 inside = Place((from + to) * 0.5f);
    auto emit = [&](glm::vec3 a, glm::vec3 b, glm::vec3 e) { Face(a, b, e, color); };
    OutwardFan({c[0], c[1], c[2], c[3]}, inside, emit);
    OutwardFan({c[4], c[5], c[6], c[7]}, inside, emit);
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        OutwardFan({c[i], c[j], c[j + 4], c[i + 4]}, inside, emit);
    }
}

Mesh MeshBuilder::Build() {
    Mesh out = std::move(mesh);
    // A moved-from vector has no promised contents, so a new empty mesh makes the next shape start
    // again at index 0.
    mesh = Mesh();
    out.MarkChanged();
    return out;
}

// Only the arrays are replaced: the target keeps its id and its cullBackFaces, and the raised
// version is what shows a renderer the new content.
void MeshBuilder::BuildInto(Mesh& target) {
    target.positions = std::move(mesh.positions);
    target.normals = std::move(mesh.normals);
    target.colors = std::move(mesh.colors);
    target.indices = std::move(mesh.indices);
    target.MarkChanged();
    mesh = Mesh();
}

}  // namespace eng
