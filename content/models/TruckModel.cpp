/*
 * Builds the lorry as one mesh cached by the cab's red, green and blue, then wraps it in an object
 * ready for loading. Build shows the mesh with shadow casting on and adds an empty child above the
 * bed; kBedHeight places both the drawn bed and that child, so they stay together if it changes.
 */
#include "content/models/TruckModel.hpp"

#include "content/models/ModelShapes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/gfx/MeshBuilder.hpp"
#include "engine/gfx/MeshRenderer.hpp"
#include "engine/scene/GameObject.hpp"

#include <fmt/format.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace qf {

std::shared_ptr<eng::Mesh> TruckModel::Mesh(glm::vec4 cab) {
    return ModelShapes::Shared(
        fmt::format("truck:{},{},{}", cab.r, cab.g, cab.b), [&](eng::MeshBuilder& b) {
            // Chassis and flatbed.
            b.Box({0.0f, 0.55f, -0.3f}, {1.3f, 0.2f, 3.9f}, ModelColors::kDark);
            // Half the 0.2 thickness is taken off, so the bed's top face lies exactly at
            // kBedHeight.
            b.BevelledBox({0.0f, kBedHeight - 0.1f, -0.7f}, {1.6f, 0.2f, 2.9f}, 0.04f,
                          ModelColors::kSteel);
            // Cab with its windscreen, side windows and a roof light.
            b.BevelledBox({0.0f, 1.15f, 1.45f}, {1.6f, 1.3f, 1.1f}, 0.12f, cab);
            // The cab's front is at z = 1.45 + 0.55 = 2.0, so half of this thin pane stands proud
            // instead of sharing the cab's plane.
            b.Box({0.0f, 1.42f, 2.0f}, {1.3f, 0.5f, 0.02f}, ModelColors::kGlass);
            for (float side : {-1.0f, 1.0f}) {
                b.Box({side * 0.8f, 1.42f, 1.5f}, {0.02f, 0.45f, 0.6f}, ModelColors::kGlass);
                b.Box({side * 0.55f, 0.75f, 2.02f}, {0.25f, 0.14f, 0.02f}, ModelColors::kHardHat);
            }
            b.Box({0.0f, 1.86f, 1.45f}, {0.5f, 0.1f, 0.2f}, ModelColors::kCraneOrange);
            // Wheels: short cylinders turned onto their sides.
            for (float z : {1.35f, -0.9f, -1.8f}) {
                for (float side : {-1.0f, 1.0f}) {
                    // The turn about z sends the cylinder's +y to -x. The centre height equals the
                    // 0.38 radius, so the wheel rests on y = 0.
                    b.Push(glm::translate(glm::mat4(1.0f), glm::vec3(side * 0.72f, 0.38f, z)) *
                           glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(0, 0, 1)));
                    b.Cylinder({0.0f, -0.14f, 0.0f}, 0.38f, 0.28f, 10, ModelColors::kDark);
                    // The hub must face outwards: on the +x side, y from -0.16 to -0.12 becomes x
                    // from 0.16 to 0.12 off the wheel's centre, just past the tyre's 0.14. The
                    // other side mirrors it.
                    b.Cylinder({0.0f, side > 0 ? -0.16f : 0.12f, 0.0f}, 0.18f, 0.04f, 8,
                               ModelColors::kConcrete);
                    b.Pop();
                }
            }
        });
}

eng::GameObject* TruckModel::Build(eng::Engine& engine, eng::Transform* parent, glm::vec4 cabColor,
                                   const std::string& name) {
    eng::GameObject* truck = engine.CreateGameObject(name, parent);
    ModelShapes::Show(truck, Mesh(cabColor))->castShadow = true;
    eng::GameObject* cargo = engine.CreateGameObject("Cargo", &truck->transform);
    // The z matches the bed box, which puts a load over the middle of the bed and not of the
    // truck.
    cargo->transform.localPosition = {0.0f, kBedHeight, -0.7f};
    return truck;
}

}  // namespace qf
