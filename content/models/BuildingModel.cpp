/*
 * Generates the meshes of two kinds of yard building from boxes, cylinders and quads. Each public
 * method forms a text key from its parameters and hands it to ModelShapes::Shared together with a
 * function that draws the shape. Dimensions are worked out from the ground up, so slab, walls and
 * roof meet at heights that depend on one another.
 */
#include "content/models/BuildingModel.hpp"

#include "content/models/ModelShapes.hpp"
#include "engine/gfx/MeshBuilder.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace qf {

namespace {

// A gable roof over a w x d footprint, ridge along x, eaves at y.
void GableRoof(eng::MeshBuilder& b, float w, float d, float y, float rise, glm::vec4 color) {
    // The roof overhangs the walls by 0.15 at each gable end and by 0.2 at front and back.
    const float hw = w * 0.5f + 0.15f;
    const float hd = d * 0.5f + 0.2f;
    const glm::vec3 ridgeL(-hw, y + rise, 0.0f);
    const glm::vec3 ridgeR(hw, y + rise, 0.0f);
    b.Quad({-hw, y, hd}, {hw, y, hd}, ridgeR, ridgeL, color);             // front slope
    b.Quad({hw, y, -hd}, {-hw, y, -hd}, ridgeL, ridgeR, color);           // back slope
    b.Triangle({-hw, y, -hd}, {-hw, y, hd}, ridgeL, ModelColors::kWall);  // gable ends
    b.Triangle({hw, y, hd}, {hw, y, -hd}, ridgeR, ModelColors::kWall);
    b.Quad({-hw, y, -hd}, {hw, y, -hd}, {hw, y, hd}, {-hw, y, hd}, color);  // underside
}

void Windows(eng::MeshBuilder& b, float w, float d, float y, int count) {
    for (int i = 0; i < count; ++i) {
        // Centres each window in its own equal share of the width. For w = 3.8 and three windows,
        // x is about -1.27, 0 and 1.27.
        const float x = -w * 0.5f + w * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        b.Box({x, y, d * 0.5f + 0.01f}, {0.42f, 0.42f, 0.03f}, ModelColors::kGlass);
    }
}

}  // namespace

std::shared_ptr<eng::Mesh> BuildingModel::Workshop(int look, glm::vec4 roof) {
    // Clamping comes before the key is formed, so a look of 7 yields the same key and shape as
    // look 2.
    look = std::clamp(look, 0, kWorkshopLooks - 1);
    return ModelShapes::Shared(
        fmt::format("workshop:{}:{},{},{}", look, roof.r, roof.g, roof.b),
        [&](eng::MeshBuilder& b) {
            // Look 0 measures 3.0 x 2.4 x 1.6 and look 2 measures 4.6 x 3.2 x 3.4 (width, depth,
            // wall height).
            const float w = 3.0f + static_cast<float>(look) * 0.8f;
            const float d = 2.4f + static_cast<float>(look) * 0.4f;
            const float h = 1.6f + static_cast<float>(look) * 0.9f;
            b.Box({0.0f, 0.06f, 0.0f}, {w + 0.4f, 0.12f, d + 0.4f}, ModelColors::kConcrete);
            // The walls stand on the slab, whose top is at 0.12, and therefore end at h + 0.12,
            // where the roof's eaves begin.
            b.BevelledBox({0.0f, h * 0.5f + 0.12f, 0.0f}, {w, h, d}, 0.06f, ModelColors::kWall);
            // The big door, striped yellow and dark at its frame.
            b.Box({0.0f, 0.72f, d * 0.5f + 0.01f}, {1.2f, 1.2f, 0.04f}, ModelColors::kSteel);
            b.Box({0.0f, 1.36f, d * 0.5f + 0.02f}, {1.36f, 0.1f, 0.04f}, ModelColors::kHardHat);
            if (look >= 1) {
                Windows(b, w, d, h - 0.25f, look + 2);
                // Starts inside the walls and ends at h + 1.2, which clears the ridge at h + 0.97
                // for look 1 and h + 1.12 for look 2.
                b.Cylinder({w * 0.3f, h, -d * 0.2f}, 0.18f, 1.2f, 8,
                           ModelColors::kDark);  // chimney
            }
            if (look >= 2) {
                b.BevelledBox({-w * 0.25f, h + 0.6f, 0.0f}, {w * 0.45f, 1.0f, d * 0.8f}, 0.05f,
                              ModelColors::kWall);
                Windows(b, w * 0.45f - 0.2f, d * 0.8f, h + 0.6f, 2);
                b.BevelledBox({w * 0.22f, h + 0.45f, d * 0.5f}, {1.2f, 0.5f, 0.1f}, 0.03f,
                              ModelColors::kHullRed);
            }
            GableRoof(b, w, d, h + 0.12f, 0.7f + static_cast<float>(look) * 0.15f, roof);
        });
}

std::shared_ptr<eng::Mesh> BuildingModel::SaleHouse(glm::vec4 awning) {
    return ModelShapes::Shared(
        fmt::format("salehouse:{},{},{}", awning.r, awning.g, awning.b), [&](eng::MeshBuilder& b) {
            b.Box({0.0f, 0.08f, 0.0f}, {4.0f, 0.16f, 3.2f}, ModelColors::kConcrete);
            b.BevelledBox({0.0f, 1.1f, -0.2f}, {3.4f, 1.9f, 2.4f}, 0.06f, ModelColors::kWall);
            // The wall's front is at z = 1.0; the pane reaches 1.03, so the two surfaces do not
            // coincide and flicker.
            b.Box({0.0f, 1.0f, 1.01f}, {2.6f, 1.2f, 0.04f}, ModelColors::kGlass);
            b.BevelledBox({0.0f, 2.1f, -0.2f}, {3.6f, 0.16f, 2.6f}, 0.04f, ModelColors::kDark);
            // A striped awning over the window, sloping down towards the front.
            for (int i = 0; i < 6; ++i) {
                // Six strips of width 0.5 with centres from -1.25 to 1.25 fill the span from -1.5
                // to 1.5 without gaps.
                const float x = -1.5f + 0.5f * static_cast<float>(i) + 0.25f;
                const glm::vec4 c = i % 2 == 0 ? awning : ModelColors::kHullWhite;
                b.Quad({x - 0.25f, 1.65f, 1.7f}, {x + 0.25f, 1.65f, 1.7f}, {x + 0.25f, 1.95f, 1.0f},
                       {x - 0.25f, 1.95f, 1.0f}, c);
            }
            b.Cylinder({1.4f, 2.18f, -1.0f}, 0.04f, 1.2f, 6, ModelColors::kSteel);  // flag pole
            b.Box({1.65f, 3.1f, -1.0f}, {0.5f, 0.3f, 0.02f}, ModelColors::kHardHat);
        });
}

}  // namespace qf
