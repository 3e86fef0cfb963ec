/*
 * Builds four fixed meshes out of simple coloured shapes. Each sits in a function-local static, so
 * the first call builds it and later calls return the same pointer. Callers therefore share one
 * mesh, and a change made through one pointer shows wherever that mesh is used.
 */
#include "content/demo/DemoModels.hpp"

#include "engine/gfx/MeshBuilder.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace content {

namespace {

const glm::vec4 kSand{0.93f, 0.80f, 0.55f, 1.0f};
const glm::vec4 kSandEdge{0.74f, 0.60f, 0.40f, 1.0f};
const glm::vec4 kBollard{0.25f, 0.27f, 0.30f, 1.0f};
const glm::vec4 kWater{0.16f, 0.52f, 0.86f, 1.0f};
const glm::vec4 kSwell{0.36f, 0.68f, 0.95f, 1.0f};
const glm::vec4 kHullRed{0.86f, 0.18f, 0.16f, 1.0f};
const glm::vec4 kDeck{0.96f, 0.96f, 0.94f, 1.0f};
const glm::vec4 kCabin{0.98f, 0.98f, 0.98f, 1.0f};
const glm::vec4 kWindow{0.20f, 0.35f, 0.55f, 1.0f};
const glm::vec4 kFunnel{0.95f, 0.55f, 0.10f, 1.0f};
const glm::vec4 kOveralls{0.18f, 0.36f, 0.72f, 1.0f};
const glm::vec4 kSkin{0.96f, 0.76f, 0.60f, 1.0f};
const glm::vec4 kHardHat{1.0f, 0.84f, 0.10f, 1.0f};

std::shared_ptr<eng::Mesh> Share(eng::MeshBuilder& builder) {
    return std::make_shared<eng::Mesh>(builder.Build());
}

}  // namespace

std::shared_ptr<eng::Mesh> DemoModels::Quay() {
    static const std::shared_ptr<eng::Mesh> mesh = [] {
        eng::MeshBuilder b;
        // A centre at -0.5 with height 1 puts the top at y 0, the level the bollards are placed
        // at. The edge strip below ends at the same height and starts at z 3, flush with the
        // slab's side.
        b.Box({0.0f, -0.5f, 0.0f}, {16.0f, 1.0f, 6.0f}, kSand);
        b.Box({0.0f, -0.45f, 3.05f}, {16.0f, 0.9f, 0.1f}, kSandEdge);
        // Gives four bollards, at -6, -2, 2 and 6. These floats are exact, so the last one is not
        // lost to rounding.
        for (float x = -6.0f; x <= 6.0f; x += 4.0f) {
            b.Cylinder({x, 0.0f, 2.6f}, 0.18f, 0.35f, 8, kBollard);
        }
        return Share(b);
    }();
    return mesh;
}

std::shared_ptr<eng::Mesh> DemoModels::Water() {
    static const std::shared_ptr<eng::Mesh> mesh = [] {
        eng::MeshBuilder b;
        b.Box({0.0f, -0.05f, 0.0f}, {80.0f, 0.1f, 60.0f}, kWater);
        const glm::vec3 swells[] = {
            {-5.0f, 0.01f, -4.0f}, {4.0f, 0.01f, 2.0f}, {-2.0f, 0.01f, 6.0f}, {7.0f, 0.01f, -6.0f}};
        for (const glm::vec3& at : swells) {
            // The swells span y 0 to 0.02, just above the sheet's top at 0, so the two surfaces
            // don't flicker against each other.
            b.Box(at, {2.2f, 0.02f, 0.25f}, kSwell);
        }
        return Share(b);
    }();
    return mesh;
}

std::shared_ptr<eng::Mesh> DemoModels::BoxShip() {
    static const std::shared_ptr<eng::Mesh> mesh = [] {
        eng::MeshBuilder b;
        b.Hull({0.0f, 0.0f, 0.0f}, 6.0f, 2.0f, 1.2f, 1.4f, kHullRed, kDeck);
        b.Box({0.0f, 1.6f, -1.8f}, {1.5f, 0.8f, 1.4f}, kCabin);
        // The cabin's front is at z -1.1 and the window spans -1.10 to -1.06, so it stands
        // slightly proud and stays visible.
        b.Box({0.0f, 1.75f, -1.08f}, {1.2f, 0.25f, 0.04f}, kWindow);
        b.Cylinder({0.0f, 2.0f, -2.2f}, 0.25f, 0.8f, 8, kFunnel);
        return Share(b);
    }();
    return mesh;
}

std::shared_ptr<eng::Mesh> DemoModels::Worker() {
    static const std::shared_ptr<eng::Mesh> mesh = [] {
        eng::MeshBuilder b;
        b.Limb({-0.1f, 0.0f, 0.0f}, {-0.1f, 0.4f, 0.0f}, 0.14f, kOveralls);
        b.Limb({0.1f, 0.0f, 0.0f}, {0.1f, 0.4f, 0.0f}, 0.14f, kOveralls);
        // The torso starts at 0.375, just below the leg ends at 0.4, and reaches 0.825, above the
        // head's lowest point at 0.79, so the parts join without gaps.
        b.Box({0.0f, 0.6f, 0.0f}, {0.42f, 0.45f, 0.26f}, kOveralls);
        b.Sphere({0.0f, 0.95f, 0.0f}, 0.16f, 1, kSkin);
        b.Cylinder({0.0f, 1.02f, 0.0f}, 0.2f, 0.1f, 10, kHardHat);
        b.Sphere({0.0f, 1.08f, 0.0f}, 0.15f, 0, kHardHat);
        return Share(b);
    }();
    return mesh;
}

}  // namespace content
