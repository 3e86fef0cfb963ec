/*
 * Lofts ship hulls into meshes, either whole or as pieces centred on their own middle. Functions
 * of z for keel height, deck height and half beam describe the shape; the skin and deck drawing
 * samples them at evenly spaced stations, so neighbouring pieces meet on the same points. Faces
 * may be wound either way, because the shell helpers turn them away from a reference point inside.
 * Piece draws a range of stations once to measure it and again, centred, for the shared mesh,
 * while Split and SideParts choose the ranges and keys.
 */
#include "content/models/HullModel.hpp"

#include "content/models/ModelShapes.hpp"
#include "engine/gfx/Mesh.hpp"
#include "engine/gfx/MeshBuilder.hpp"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace qf {

namespace {

// How far along the bow's taper z is: 0 where it starts (and aft of it), 1 at the stem.
float BowFraction(const HullShape& s, float z) {
    // The floor keeps the division defined when bowLength is 0. By default the taper is 0.32 * 10
    // = 3.2 long and starts at z = 5 - 3.2 = 1.8, so z = 3.4 gives 0.5.
    const float bow = std::max(s.bowLength * s.length, 1e-3f);
    return std::clamp((z - (s.length * 0.5f - bow)) / bow, 0.0f, 1.0f);
}

// Stations run from 0 to s.stations inclusive, one more than there are segments: with 12 over a
// length of 10, station 0 is at -5, station 3 at -2.5 and station 12 at 5.
float StationZ(const HullShape& s, int i) {
    return -s.length * 0.5f + s.length * static_cast<float>(i) / static_cast<float>(s.stations);
}

// The inside of the skin: a shade darker and greyer than its outside.
glm::vec4 Inside(glm::vec4 c) {
    // The added 0.08 lifts dark colours that scaling alone would leave black: 1.0 becomes 0.78 and
    // 0.0 becomes 0.08.
    return glm::vec4(glm::vec3(c) * 0.7f + 0.08f, c.a);
}

// A quad turned to face away from `from` (a point inside the hull), with a darker back face
// turned the other way for the inside.
void ShellQuad(eng::MeshBuilder& b, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3,
               glm::vec3 from, glm::vec4 color, bool withInside) {
    // The cross product of the diagonals gives one normal for the whole quad, even if its corners
    // are not quite in one plane.
    const glm::vec3 n = glm::cross(p2 - p0, p3 - p1);
    const glm::vec3 centre = (p0 + p1 + p2 + p3) * 0.25f;
    if (glm::dot(n, centre - from) < 0.0f) {
        std::swap(p1, p3);
    }
    b.Quad(p0, p1, p2, p3, color);
    if (withInside) {
        // Reverses the corners as they stand after the swap, so this face looks inward whichever
        // way the input was wound.
        b.Quad(p0, p3, p2, p1, Inside(color));
    }
}

// A convex polygon turned to face away from `from`, with its darker inside.
void ShellPolygon(eng::MeshBuilder& b, std::vector<glm::vec3> ring, glm::vec3 from,
                  glm::vec4 color) {
    glm::vec3 n(0.0f);
    glm::vec3 centre(0.0f);
    for (size_t i = 0; i < ring.size(); ++i) {
        // Summed over the closed ring, these products point along the polygon's normal wherever
        // the origin lies.
        n += glm::cross(ring[i], ring[(i + 1) % ring.size()]);
        centre += ring[i];
    }
    centre /= static_cast<float>(ring.size());
    if (glm::dot(n, centre - from) < 0.0f) {
        std::reverse(ring.begin(), ring.end());
    }
    b.Polygon(ring, color);
    std::reverse(ring.begin(), ring.end());
    b.Polygon(ring, Inside(color));
}

// Meshes are shared by key, so a new HullShape field that changes the drawing must be added here,
// or two different hulls would get whichever mesh was built first.
std::string ShapeKey(const HullShape& s) {
    return fmt::format("{},{},{},{},{},{},{},{},{},{}|{},{},{}|{},{},{}|{},{},{}", s.length, s.beam,
                       s.height, s.waterline, s.bowLength, s.sheer, s.keelWidth, s.deckThickness,
                       s.stations, s.sternRound, s.lowColor.r, s.lowColor.g, s.lowColor.b,
                       s.highColor.r, s.highColor.g, s.highColor.b, s.deckColor.r, s.deckColor.g,
                       s.deckColor.b);
}

}  // namespace

// The square makes the keel leave the flat gently. At the stem the default hull gives 2.6 * 0.45 *
// 0.45 = 0.53, still below the waterline at 1.17, so the low skin's rows stay in order.
float HullModel::KeelHeight(const HullShape& s, float z) {
    const float f = BowFraction(s, z);
    return s.height * s.waterline * 0.45f * f * f;
}

// Level up to the taper, then the keel's squared curve: by default 2.6 amidships and 2.6 * 1.12 =
// 2.91 at the stem.
float HullModel::DeckHeight(const HullShape& s, float z) {
    const float f = BowFraction(s, z);
    return s.height * (1.0f + s.sheer * f * f);
}

float HullModel::HalfBeam(const HullShape& s, float z, float y) {
    // Plan: full beam amidships, a slightly narrower transom, a rounded taper to the stem.
    const float f = BowFraction(s, z);
    float plan = std::pow(std::cos(f * glm::half_pi<float>()), 0.75f);
    const float sternZone = s.length * 0.12f;
    const float fromStern = z + s.length * 0.5f;
    if (fromStern < sternZone) {
        // The transom has 0.9 of the width, growing linearly over the last 12% of the length: for
        // a length of 10, 0.6 from the stern gives 0.95.
        plan *= 0.9f + 0.1f * fromStern / sternZone;
    }
    // A rounded stern: a quarter circle in plan down to a small transom.
    const float roundZone = s.length * 0.13f;
    if (s.sternRound > 0.0f && fromStern < roundZone) {
        const float u = 1.0f - std::max(fromStern, 0.0f) / roundZone;
        // At the transom u is 1 and the circle alone would reach zero width, so 0.6 is the floor.
        // sternRound blends towards it: 0.5 gives 1 - 0.4 * 0.5 = 0.8 there.
        const float round = std::max(0.6f, std::sqrt(std::max(0.0f, 1.0f - u * u)));
        plan *= 1.0f + (round - 1.0f) * s.sternRound;
    }
    // Section: narrow keel, sides that swell out to the full beam at the deck.
    const float u = std::clamp(y / s.height, 0.0f, 1.0f);
    // Widens fastest near the keel: at the default waterline u = 0.45 gives 0.35 + 0.65 * 0.6975 =
    // 0.80. The clamp on u keeps a deck raised by the sheer at full width.
    const float section = s.keelWidth + (1.0f - s.keelWidth) * (1.0f - (1.0f - u) * (1.0f - u));
    return s.beam * 0.5f * plan * section;
}

void HullModel::DrawSkin(const HullShape& s, Band band, int first, int last, eng::MeshBuilder& b,
                         float only) {
    // Row heights at a station: keel, bilge, waterline for the low band; waterline, topside,
    // deck edge for the high one.
    auto rows = [&](float z) {
        const float keel = KeelHeight(s, z);
        // Both bands take this same height as their shared row, so the low and high skins meet
        // without a gap.
        const float water = s.height * s.waterline;
        const float deck = DeckHeight(s, z);
        if (band == Band::Low) {
            return std::array<float, 3>{keel, keel + (water - keel) * 0.45f, water};
        }
        return std::array<float, 3>{water, water + (deck - water) * 0.55f, deck};
    };
    const glm::vec4 color = band == Band::Low ? s.lowColor : s.highColor;
    for (int i = first; i < last; ++i) {
        const float z0 = StationZ(s, i);
        const float z1 = StationZ(s, i + 1);
        const auto r0 = rows(z0);
        const auto r1 = rows(z1);
        for (int j = 0; j < 2; ++j) {
            // A point on the centre line level with the quad's middle; facing away from it gives
            // both sides the right winding from one corner order.
            const glm::vec3 axis(0.0f, (r0[j] + r0[j + 1]) * 0.5f, (z0 + z1) * 0.5f);
            for (float side : {-1.0f, 1.0f}) {
                if (only != 0.0f && side != only) {
                    continue;
                }
                const glm::vec3 a(side * HalfBeam(s, z0, r0[j]), r0[j], z0);
                const glm::vec3 c(side * HalfBeam(s, z1, r1[j]), r1[j], z1);
                const glm::vec3 d(side * HalfBeam(s, z1, r1[j + 1]), r1[j + 1], z1);
                const glm::vec3 e(side * HalfBeam(s, z0, r0[j + 1]), r0[j + 1], z0);
                ShellQuad(b, a, c, d, e, axis, color, true);
            }
        }
        if (band == Band::Low) {
            // The flat bottom along the keel.
            const float w0 = HalfBeam(s, z0, r0[0]);
            const float w1 = HalfBeam(s, z1, r1[0]);
            const float lo0 = only > 0.0f ? 0.0f : -w0;
            const float hi0 = only < 0.0f ? 0.0f : w0;
            const float lo1 = only > 0.0f ? 0.0f : -w1;
            const float hi1 = only < 0.0f ? 0.0f : w1;
            ShellQuad(b, {lo0, r0[0], z0}, {hi0, r0[0], z0}, {hi1, r1[0], z1}, {lo1, r1[0], z1},
                      {0.0f, r0[0] + 1.0f, (z0 + z1) * 0.5f}, color, true);
        }
    }
    if (first == 0) {
        // The transom closes the stern: this band's slice of the section at the first station.
        const float z = StationZ(s, 0);
        const auto r = rows(z);
        std::vector<glm::vec3> ring;
        const float left = only > 0.0f ? 0.0f : -1.0f;
        const float right = only < 0.0f ? 0.0f : 1.0f;
        for (int j = 0; j < 3; ++j) {
            ring.push_back({left * HalfBeam(s, z, r[j]), r[j], z});
        }
        for (int j = 2; j >= 0; --j) {
            ring.push_back({right * HalfBeam(s, z, r[j]), r[j], z});
        }
        if (only != 0.0f) {
            // Half a section: the centre line is one straight edge, drop its middle point.
            ring.erase(ring.begin() + (only > 0.0f ? 1 : 4));
        }
        ShellPolygon(b, ring, {0.0f, (r[0] + r[2]) * 0.5f, z + 1.0f}, color);
    }
}

void HullModel::DrawDeck(const HullShape& s, int first, int last, eng::MeshBuilder& b, float only) {
    const float t = s.deckThickness;
    for (int i = first; i < last; ++i) {
        const float z0 = StationZ(s, i);
        const float z1 = StationZ(s, i + 1);
        const float d0 = DeckHeight(s, z0);
        const float d1 = DeckHeight(s, z1);
        const float w0 = HalfBeam(s, z0, d0);
        const float w1 = HalfBeam(s, z1, d1);
        const float l0 = only > 0.0f ? 0.0f : -w0;
        const float r0 = only < 0.0f ? 0.0f : w0;
        const float l1 = only > 0.0f ? 0.0f : -w1;
        const float r1 = only < 0.0f ? 0.0f : w1;
        // The middle of this slab segment, so the faces around it turn outward. For a half it
        // shifts off the centre line, or the wall at x = 0 would have no clear outward side.
        const glm::vec3 mid((l0 + r0) * 0.5f, (d0 + d1) * 0.5f - t * 0.5f, (z0 + z1) * 0.5f);
        // Top, underside and the edges of the slab (the centre line too for a half).
        ShellQuad(b, {l0, d0, z0}, {r0, d0, z0}, {r1, d1, z1}, {l1, d1, z1}, mid, s.deckColor,
                  false);
        ShellQuad(b, {l0, d0 - t, z0}, {r0, d0 - t, z0}, {r1, d1 - t, z1}, {l1, d1 - t, z1}, mid,
                  s.deckColor, false);
        for (float side : {-1.0f, 1.0f}) {
            const float a = side < 0.0f ? l0 : r0;
            const float c = side < 0.0f ? l1 : r1;
            ShellQuad(b, {a, d0 - t, z0}, {c, d1 - t, z1}, {c, d1, z1}, {a, d0, z0}, mid,
                      s.deckColor, false);
        }
    }
    // The slab's two cut ends, so a piece is closed on its own.
    for (int i : {first, last}) {
        const float z = StationZ(s, i);
        const float d = DeckHeight(s, z);
        const float w = HalfBeam(s, z, d);
        if (w > 1e-4f) {
            // Steps into the piece from either end, so the after cut faces aft and the forward cut
            // faces forward.
            const float toward = i == first ? 1.0f : -1.0f;
            const float l = only > 0.0f ? 0.0f : -w;
            const float r = only < 0.0f ? 0.0f : w;
            ShellQuad(b, {l, d - t, z}, {r, d - t, z}, {r, d, z}, {l, d, z},
                      {(l + r) * 0.5f, d - t * 0.5f, z + toward}, s.deckColor, false);
        }
    }
}

HullPiece HullModel::Piece(const HullShape& s, int kind, int first, int last, float side,
                           const std::string& key) {
    auto draw = [&](eng::MeshBuilder& b) {
        if (kind == 2) {
            DrawDeck(s, first, last, b, side);
        } else {
            DrawSkin(s, kind == 0 ? Band::Low : Band::High, first, last, b, side);
        }
    };
    // Drawn in the hull's frame only to read its bounds. This runs even if the shared mesh already
    // exists, because the returned position needs the centre.
    eng::MeshBuilder probe;
    draw(probe);
    const eng::Mesh placed = probe.Build();
    const glm::vec3 centre = (placed.BoundsMin() + placed.BoundsMax()) * 0.5f;
    auto mesh = ModelShapes::Shared(key, [&](eng::MeshBuilder& b) {
        // Moves the middle of the bounds to the origin; returning the same centre as the position
        // puts the piece back in place.
        b.Push(glm::translate(glm::mat4(1.0f), -centre));
        draw(b);
        b.Pop();
    });
    // The skins' inside faces lie exactly on the outer ones, so drawing back faces as well would
    // make the two fight for the same depth.
    mesh->cullBackFaces = true;
    return {mesh, centre};
}

// The clamp means the result can be shorter than asked for: 20 pieces from 12 stations gives 12,
// while a count of 0 still gives one.
std::vector<HullPiece> HullModel::Split(const HullShape& s, int count, int kind) {
    std::vector<HullPiece> pieces;
    count = std::clamp(count, 1, std::max(s.stations, 1));
    for (int k = 0; k < count; ++k) {
        // Integer division spreads the remainder and starts each piece where the previous one
        // ended: 12 stations in 5 pieces give 0-2, 2-4, 4-7, 7-9 and 9-12.
        const int first = s.stations * k / count;
        const int last = s.stations * (k + 1) / count;
        pieces.push_back(Piece(s, kind, first, last, 0.0f,
                               fmt::format("hull{}:{}:{}/{}", kind, ShapeKey(s), k, count)));
    }
    return pieces;
}

std::vector<HullPiece> HullModel::SideParts(const HullShape& s, int kind, int count) {
    std::vector<HullPiece> pieces;
    if (count <= 0) {
        return pieces;
    }
    // Two pieces share a segment, so a count of 5 needs 3: pieces 0 and 1 are halves of the first,
    // 2 and 3 of the second, and piece 4 spans the third.
    const int segments = std::clamp((count + 1) / 2, 1, std::max(s.stations, 1));
    for (int i = 0; i < count; ++i) {
        const int k = std::min(i / 2, segments - 1);
        const int first = s.stations * k / segments;
        const int last = s.stations * (k + 1) / segments;
        const bool lastOdd = count % 2 == 1 && i == count - 1;
        const float side = lastOdd ? 0.0f : (i % 2 == 0 ? -1.0f : 1.0f);
        pieces.push_back(Piece(s, kind, first, last, side,
                               fmt::format("hullside{}:{}:{}/{}", kind, ShapeKey(s), i, count)));
    }
    return pieces;
}

std::vector<HullPiece> HullModel::LowParts(const HullShape& shape, int count) {
    return Split(shape, count, 0);
}
std::vector<HullPiece> HullModel::HighParts(const HullShape& shape, int count) {
    return Split(shape, count, 1);
}
std::vector<HullPiece> HullModel::DeckParts(const HullShape& shape, int count) {
    return Split(shape, count, 2);
}

// Stays in the hull's own frame instead of being centred, so it lines up with the pieces at their
// positions.
std::shared_ptr<eng::Mesh> HullModel::Whole(const HullShape& s) {
    auto mesh = ModelShapes::Shared("hullwhole:" + ShapeKey(s), [&](eng::MeshBuilder& b) {
        DrawSkin(s, Band::Low, 0, s.stations, b);
        DrawSkin(s, Band::High, 0, s.stations, b);
        DrawDeck(s, 0, s.stations, b);
    });
    mesh->cullBackFaces = true;
    return mesh;
}

}  // namespace qf
