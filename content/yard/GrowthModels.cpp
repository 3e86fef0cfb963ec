/*
 * Draws the growth meshes from simple solids, with sizes and colours written into the geometry.
 * Each method asks YardLook::Shared for a mesh under a key and passes a lambda that draws it.
 * Pieces that take the yard's colours build their key with Tag, while those with fixed colours use
 * a plain string. Meshes stand around their own origin with the ground or water near y = 0, so the
 * caller only has to place them.
 */
#include "content/yard/GrowthModels.hpp"

#include "content/yard/YardLook.hpp"
#include "engine/gfx/MeshBuilder.hpp"

#include <fmt/format.h>

#include <cmath>

namespace qf {

namespace {

glm::vec4 C(glm::vec3 c) {
    return glm::vec4(c, 1.0f);
}

std::string Tag(const char* name, const YardPalette& p) {
    return fmt::format("growth-{}:{:.3f},{:.3f},{:.3f}:{:.3f},{:.3f},{:.3f}", name,
                       p.workshopWall.r, p.workshopWall.g, p.workshopWall.b, p.crane.r, p.truck.g,
                       p.hardHat.b);
}

const glm::vec4 kDark{0.22f, 0.23f, 0.26f, 1.0f};
const glm::vec4 kSteel{0.55f, 0.60f, 0.66f, 1.0f};
const glm::vec4 kTimber{0.66f, 0.46f, 0.26f, 1.0f};
const glm::vec4 kGlass{0.55f, 0.80f, 0.95f, 1.0f};
const glm::vec4 kLight{1.0f, 0.96f, 0.62f, 1.0f};
const glm::vec4 kWhite{0.97f, 0.97f, 0.95f, 1.0f};

// A triangular pennant hanging from a line at `top`, facing z.
void Pennant(eng::MeshBuilder& b, glm::vec3 top, float width, glm::vec4 color) {
    const glm::vec3 l = top + glm::vec3{-width * 0.5f, 0.0f, 0.0f};
    const glm::vec3 r = top + glm::vec3{width * 0.5f, 0.0f, 0.0f};
    const glm::vec3 tip = top + glm::vec3{0.0f, -width * 0.9f, 0.0f};
    // The same three corners are given in both windings, so the flat pennant has a face towards +z
    // and another towards -z.
    b.Triangle(l, tip, r, color);
    b.Triangle(r, tip, l, color);
}

// Pennants of alternating colours on a sagging line between two points.
void PennantLine(eng::MeshBuilder& b, glm::vec3 from, glm::vec3 to, int count,
                 const glm::vec4 (&colors)[3]) {
    // There are count spans and count + 1 points; the last point only ends the span before it and
    // draws nothing itself. Pennants are flat in x, so the line should run mainly along x.
    for (int i = 0; i <= count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        glm::vec3 p = from + (to - from) * t;
        // The sag is a half sine, zero at both ends and 0.5 in the middle. With 7 spans from y =
        // 3.5, points 3 and 4 both drop about 0.49 to 3.01, so the middle span is level and its
        // pennant's tip hangs near 2.61.
        p.y -= 0.5f * std::sin(3.14159265f * t);
        if (i < count) {
            const float u = (static_cast<float>(i) + 1.0f) / static_cast<float>(count);
            glm::vec3 q = from + (to - from) * u;
            q.y -= 0.5f * std::sin(3.14159265f * u);
            b.Limb(p, q, 0.03f, kDark);
            Pennant(b, (p + q) * 0.5f, 0.45f, colors[i % 3]);
        }
    }
}

void Barrel(eng::MeshBuilder& b, glm::vec3 at, glm::vec4 color) {
    b.Cylinder(at, 0.38f, 0.95f, 8, color);
    // The band's radius is 0.02 larger than the barrel's, which keeps it outside the wall.
    b.Cylinder(at + glm::vec3{0.0f, 0.3f, 0.0f}, 0.4f, 0.08f, 8, color * 0.75f);
}

}  // namespace

std::shared_ptr<eng::Mesh> GrowthModels::Stock(const YardPalette& p) {
    return YardLook::Shared(Tag("stock", p), [&](eng::MeshBuilder& b) {
        // Plates of steel, each a little askew on the one below.
        for (int i = 0; i < 5; ++i) {
            // The offsets come from the index through sine and cosine, not from a random source,
            // so the pile looks the same on each build. Plates are 0.18 thick at a spacing of 0.2,
            // which leaves a thin gap between them.
            const float f = static_cast<float>(i);
            b.Box({0.1f * std::sin(f * 1.7f), 0.12f + 0.2f * f, -0.6f + 0.08f * std::cos(f)},
                  {2.2f, 0.18f, 1.5f}, kSteel * (i % 2 ? 0.9f : 1.0f));
        }
        // A stack of timber on bearers beside them.
        for (int row = 0; row < 3; ++row) {
            // Each row has one log fewer and starts 0.25, half the spacing, further in, so logs
            // lie over the gaps below: x runs from -0.75 to 0.75 in the first row, -0.5 to 0.5 in
            // the second, and is -0.25 and 0.25 in the third.
            for (int k = 0; k < 4 - row; ++k) {
                const float x =
                    -0.75f + 0.5f * static_cast<float>(k) + 0.25f * static_cast<float>(row);
                const float y = 0.3f + 0.42f * static_cast<float>(row);
                b.Limb({x, y, 0.6f}, {x, y, 2.6f}, 0.4f, kTimber * (k % 2 ? 0.88f : 1.0f));
            }
        }
        b.Box({0.0f, 0.06f, 1.6f}, {2.4f, 0.12f, 0.3f}, kDark);
        // A bright stock sign, so the pile reads as the zone's own.
        b.Limb({1.4f, 0.0f, 0.2f}, {1.4f, 1.6f, 0.2f}, 0.08f, kDark);
        b.Box({1.4f, 1.7f, 0.2f}, {0.9f, 0.5f, 0.06f}, C(p.hardHat));
    });
}

std::shared_ptr<eng::Mesh> GrowthModels::Floodlight() {
    return YardLook::Shared("growth-floodlight", [](eng::MeshBuilder& b) {
        b.Box({0.0f, 0.15f, 0.0f}, {0.8f, 0.3f, 0.8f}, kDark);
        b.Limb({0.0f, 0.3f, 0.0f}, {0.0f, 6.2f, 0.0f}, 0.16f, {0.40f, 0.42f, 0.46f, 1.0f});
        b.Box({0.0f, 6.3f, 0.0f}, {1.8f, 0.16f, 0.3f}, kDark);
        for (float x : {-0.6f, 0.0f, 0.6f}) {
            b.Box({x, 6.55f, 0.1f}, {0.5f, 0.4f, 0.3f}, kDark);
            // The housing's front is at z = 0.25 and the lens reaches 0.295, so the light face is
            // not buried in the dark box.
            b.Box({x, 6.55f, 0.27f}, {0.4f, 0.3f, 0.05f}, kLight);
        }
    });
}

std::shared_ptr<eng::Mesh> GrowthModels::MoreStock(const YardPalette& p) {
    return YardLook::Shared(Tag("morestock", p), [&](eng::MeshBuilder& b) {
        const glm::vec4 barrels[] = {C(p.crane), C(p.truck), C(p.crane) * 0.85f};
        int k = 0;
        for (float x : {-0.45f, 0.35f}) {
            for (float z : {-0.4f, 0.4f}) {
                // The counter runs on through both loops, giving colours 0, 1, 2 and 0 again to
                // the four barrels on the ground.
                Barrel(b, {x, 0.0f, z}, barrels[k++ % 3]);
            }
        }
        // A barrel is 0.95 high and its position is its base, so this one stands on the tops of
        // the others.
        Barrel(b, {0.0f, 0.95f, 0.0f}, barrels[2]);
        // Crated parts on a pallet, three high.
        b.Box({1.5f, 0.08f, 0.0f}, {1.7f, 0.16f, 1.7f}, kTimber * 0.8f);
        for (int level = 0; level < 3; ++level) {
            // Boxes are placed by their centre: 0.16 for the pallet plus half a crate, 0.55, gives
            // 0.71, then 1.81 and 2.91. The crates narrow from 1.5 to 1.3 and 1.1.
            const float y = 0.16f + 0.55f + 1.1f * static_cast<float>(level);
            const float size = 1.5f - 0.2f * static_cast<float>(level);
            b.Box({1.5f, y, 0.0f}, {size, 1.1f, size}, kTimber * (level % 2 ? 0.85f : 1.0f));
            // Half the crate's size plus half the strip's depth sets the strip's back on the
            // crate's face, whatever the level's size.
            b.Box({1.5f, y, size * 0.5f + 0.01f}, {size * 0.8f, 0.15f, 0.02f}, kDark);
        }
    });
}

std::shared_ptr<eng::Mesh> GrowthModels::Annex(const YardPalette& p) {
    return YardLook::Shared(Tag("annex", p), [&](eng::MeshBuilder& b) {
        // The fourth factor is 1 so that the wall darkens without a change in alpha.
        const glm::vec4 wall = C(p.workshopWall) * glm::vec4(0.92f, 0.92f, 0.92f, 1.0f);
        b.Box({0.0f, 1.5f, 0.0f}, {2.6f, 3.0f, 3.0f}, wall);
        b.Box({0.0f, 3.1f, 0.0f}, {2.9f, 0.2f, 3.3f}, C(p.workshopRoof));
        for (float y : {0.9f, 2.2f}) {
            // The wall ends at z = 1.5; the panes reach 1.53, so they stand proud of it. The door
            // on the +x side does the same against 1.3.
            b.Box({0.0f, y, 1.51f}, {1.8f, 0.6f, 0.04f}, kGlass);
        }
        b.Box({1.31f, 0.8f, 0.4f}, {0.04f, 1.6f, 0.9f}, kDark);
        // A rooftop plant and the company's sign.
        b.Box({-0.4f, 3.5f, -0.5f}, {1.0f, 0.6f, 1.0f}, {0.70f, 0.72f, 0.74f, 1.0f});
        b.Box({0.5f, 3.6f, 1.2f}, {1.4f, 0.7f, 0.1f}, C(p.hardHat));
        b.Box({0.5f, 3.6f, 1.26f}, {1.0f, 0.3f, 0.02f}, C(p.crane));
    });
}

std::shared_ptr<eng::Mesh> GrowthModels::Bunting(const YardPalette& p) {
    return YardLook::Shared(Tag("bunting", p), [&](eng::MeshBuilder& b) {
        const glm::vec4 colors[3] = {C(p.crane), C(p.truck), C(p.hardHat)};
        for (float x : {-3.4f, 3.4f}) {
            b.Limb({x, 0.0f, 0.0f}, {x, 3.6f, 0.0f}, 0.1f, kWhite);
        }
        PennantLine(b, {-3.4f, 3.5f, 0.0f}, {3.4f, 3.5f, 0.0f}, 7, colors);
        // The company flag on its tall pole behind the workshop.
        b.Limb({-3.8f, 0.0f, -6.6f}, {-3.8f, 8.0f, -6.6f}, 0.12f, kWhite);
        // The flag is 1.6 wide around x = -3.0, so its edge at -3.8 meets the pole. GrowthBuilder
        // sets this mesh 4.6 in front of the workshop's position, which puts the pole 2.0 behind
        // it.
        b.Box({-3.0f, 7.4f, -6.6f}, {1.6f, 1.0f, 0.05f}, C(p.crane));
        b.Box({-3.0f, 7.4f, -6.57f}, {0.7f, 0.4f, 0.02f}, C(p.hardHat));
    });
}

std::shared_ptr<eng::Mesh> GrowthModels::Workboat(const YardPalette& p) {
    return YardLook::Shared(Tag("workboat", p), [&](eng::MeshBuilder& b) {
        // The hull starts at -0.55 and is 0.85 high, so its top is at 0.3 and the object's y = 0
        // serves as the waterline. The cabin's base at 0.2 sinks slightly into it.
        b.Hull({0.0f, -0.55f, 0.0f}, 3.6f, 1.5f, 0.85f, 1.0f, C(p.crane),
               {0.80f, 0.72f, 0.60f, 1.0f});
        b.Box({0.0f, 0.6f, -0.6f}, {1.0f, 0.8f, 1.0f}, kWhite);
        b.Box({0.0f, 0.75f, -0.09f}, {0.8f, 0.3f, 0.03f}, kGlass);
        b.Box({0.0f, 1.15f, -0.6f}, {1.1f, 0.12f, 1.1f}, C(p.truck));
        b.Cylinder({0.0f, 1.2f, -1.0f}, 0.14f, 0.6f, 6, kDark);
        // Fenders along its side.
        for (float z : {-1.0f, 0.2f}) {
            b.Box({0.78f, 0.0f, z}, {0.12f, 0.3f, 0.4f}, kDark);
        }
    });
}

std::shared_ptr<eng::Mesh> GrowthModels::QuayPennants(const YardPalette& p, float x0, float x1) {
    // The two ends are part of the key because they are baked into the vertices. For the same
    // reason GrowthBuilder leaves the object at x = 0.
    return YardLook::Shared(
        Tag(fmt::format("quaypennants{:.1f}:{:.1f}", x0, x1).c_str(), p), [&](eng::MeshBuilder& b) {
            const glm::vec4 colors[3] = {C(p.crane), kWhite, C(p.truck)};
            // The division is cut down to a whole number and the spans are then stretched to fit:
            // a length of 40 gives 4 spans of 10 and 5 poles. The lower limit of 1 keeps a run
            // shorter than 9 from dividing by zero below.
            const int spans = std::max(1, static_cast<int>((x1 - x0) / 9.0f));
            const float step = (x1 - x0) / static_cast<float>(spans);
            for (int i = 0; i <= spans; ++i) {
                const float x = x0 + step * static_cast<float>(i);
                b.Limb({x, 0.0f, 0.0f}, {x, 3.4f, 0.0f}, 0.1f, kWhite);
                if (i < spans) {
                    PennantLine(b, {x, 3.3f, 0.0f}, {x + step, 3.3f, 0.0f}, 9, colors);
                }
            }
        });
}

std::shared_ptr<eng::Mesh> GrowthModels::SailingBoats() {
    return YardLook::Shared("growth-sailingboats", [](eng::MeshBuilder& b) {
        const glm::vec4 hulls[] = {kWhite, {0.20f, 0.40f, 0.75f, 1.0f}};
        const glm::vec4 sails[] = {{0.98f, 0.96f, 0.90f, 1.0f}, {0.96f, 0.40f, 0.30f, 1.0f}};
        for (int i = 0; i < 2; ++i) {
            const float x = 2.6f * static_cast<float>(i);
            b.Hull({x, -0.5f, 0.0f}, 4.0f, 1.3f, 0.8f, 1.4f, hulls[i], {0.78f, 0.64f, 0.46f, 1.0f});
            b.Limb({x, 0.3f, 0.2f}, {x, 5.0f, 0.2f}, 0.08f, kDark);
            // Two opposite windings again, so the sail can be seen from either side.
            b.Triangle({x, 0.7f, -1.4f}, {x, 4.8f, 0.1f}, {x, 0.7f, 0.1f}, sails[i]);
            b.Triangle({x, 0.7f, 0.1f}, {x, 4.8f, 0.1f}, {x, 0.7f, -1.4f}, sails[i]);
        }
    });
}

std::shared_ptr<eng::Mesh> GrowthModels::Lighthouse() {
    return YardLook::Shared("growth-lighthouse", [](eng::MeshBuilder& b) {
        b.Cylinder({0.0f, -0.8f, 0.0f}, 2.6f, 1.2f, 7, {0.50f, 0.50f, 0.52f, 1.0f});
        b.Cylinder({0.6f, -0.8f, 0.9f}, 1.4f, 1.5f, 5, {0.58f, 0.57f, 0.55f, 1.0f});
        const glm::vec4 red{0.86f, 0.16f, 0.14f, 1.0f};
        for (int i = 0; i < 5; ++i) {
            const float f = static_cast<float>(i);
            // Sections are 1.4 high and start at 0.4, the top of the wider rock, so the fifth ends
            // at 7.4 where the gallery begins. Odd sections are white, which leaves red at the
            // bottom and the top.
            b.Cylinder({0.0f, 0.4f + 1.4f * f, 0.0f}, 1.1f - 0.08f * f, 1.4f, 10,
                       i % 2 ? kWhite : red);
        }
        b.Cylinder({0.0f, 7.4f, 0.0f}, 0.95f, 0.2f, 10, kDark);
        b.Cylinder({0.0f, 7.6f, 0.0f}, 0.6f, 0.9f, 10, kLight);
        b.Cone({0.0f, 8.5f, 0.0f}, 0.8f, 0.8f, 10, red);
    });
}

}  // namespace qf
