/*
 * Builds a person from separate objects so that head and arms can be turned on their own. Body,
 * head and arms hang directly under the root, while the helmet is a child of the head and follows
 * its movements. Each mesh is drawn relative to its object's pivot, so the neck and shoulder
 * heights are set on the transforms and do not appear in the shapes. The returned struct gives an
 * animator access to the parts.
 */
#include "content/models/FigureModel.hpp"

#include "content/models/ModelShapes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/gfx/MeshBuilder.hpp"
#include "engine/gfx/MeshRenderer.hpp"
#include "engine/scene/GameObject.hpp"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

namespace qf {

namespace {

// Forms the key from the part name and up to two colours; parts with a single colour leave b at
// its default.
std::string Key(const char* part, glm::vec4 a, glm::vec4 b = glm::vec4(0.0f)) {
    return fmt::format("figure:{}:{},{},{}:{},{},{}", part, a.r, a.g, a.b, b.r, b.g, b.b);
}

}  // namespace

FigureParts FigureModel::Build(eng::Engine& engine, eng::Transform* parent, const FigureLook& look,
                               const std::string& name) {
    FigureParts parts;
    parts.root = engine.CreateGameObject(name, parent);

    parts.body = engine.CreateGameObject("Body", &parts.root->transform);
    auto body = ModelShapes::Show(
        parts.body,
        ModelShapes::Shared(Key("body", look.shirt, look.trousers), [&](eng::MeshBuilder& b) {
            for (float side : {-1.0f, 1.0f}) {
                // The legs end at 0.44, just above the torso's lower edge at 0.43, so the joint
                // stays closed.
                b.Limb({side * 0.08f, 0.06f, 0.0f}, {side * 0.08f, 0.44f, 0.0f}, 0.13f,
                       look.trousers);
                b.BevelledBox({side * 0.08f, 0.035f, 0.025f}, {0.14f, 0.07f, 0.2f}, 0.02f,
                              look.boots);
            }
            b.BevelledBox({0.0f, 0.6f, 0.0f}, {0.34f, 0.34f, 0.21f}, 0.05f, look.shirt);
            // A lighter belt line and the bib of the overalls.
            b.Box({0.0f, 0.45f, 0.0f}, {0.35f, 0.04f, 0.22f}, look.trousers);
            // The torso's front is at z = 0.105 and the bib reaches 0.112, enough to stand clear
            // of the shirt.
            b.Box({0.0f, 0.64f, 0.107f}, {0.16f, 0.14f, 0.01f},
                  glm::vec4(glm::vec3(look.shirt) * 1.18f, 1.0f));
        }));
    body->castShadow = true;

    parts.head = engine.CreateGameObject("Head", &parts.root->transform);
    parts.head->transform.localPosition = {0.0f, kNeckHeight, 0.0f};
    ModelShapes::Show(
        parts.head, ModelShapes::Shared(Key("head", look.skin), [&](eng::MeshBuilder& b) {
            // Drawn upwards from the neck, from 0.005 to 0.215, so turning the head object tilts
            // it about the neck and not about its middle.
            b.BevelledBox({0.0f, 0.11f, 0.0f}, {0.21f, 0.21f, 0.2f}, 0.04f, look.skin);
            // Eyes, so the figure shows which way it faces.
            for (float side : {-1.0f, 1.0f}) {
                b.Box({side * 0.05f, 0.12f, 0.1f}, {0.03f, 0.04f, 0.01f}, ModelColors::kDark);
            }
        }));

    if (look.hardHat) {
        parts.helmet = engine.CreateGameObject("Helmet", &parts.head->transform);
        // Slightly below the top of the head at 0.215, so the helmet encloses the crown instead of
        // resting on it.
        parts.helmet->transform.localPosition = {0.0f, 0.19f, 0.0f};
        ModelShapes::Show(parts.helmet,
                          ModelShapes::Shared(Key("helmet", look.hat), [&](eng::MeshBuilder& b) {
                              // Shifting the brim by 0.01 makes it reach 0.16 forwards but 0.14
                              // backwards.
                              b.Cylinder({0.0f, 0.0f, 0.01f}, 0.15f, 0.025f, 10,
                                         look.hat);  // brim, longer at the front
                              b.Cylinder({0.0f, 0.02f, 0.0f}, 0.12f, 0.06f, 10, look.hat);
                              // The cone begins at 0.08, exactly where the cylinder under it ends.
                              b.Cone({0.0f, 0.08f, 0.0f}, 0.12f, 0.06f, 10, look.hat);
                              b.Box({0.0f, 0.1f, 0.0f}, {0.03f, 0.05f, 0.2f},
                                    glm::vec4(glm::vec3(look.hat) * 0.85f, 1.0f));
                          }));
    }

    for (float side : {-1.0f, 1.0f}) {
        eng::GameObject* arm =
            engine.CreateGameObject(side < 0 ? "ArmLeft" : "ArmRight", &parts.root->transform);
        // The pivot lies outside the torso, whose half width is 0.17, so the arm can swing past
        // it.
        arm->transform.localPosition = {side * 0.215f, kShoulderHeight, 0.0f};
        ModelShapes::Show(
            arm, ModelShapes::Shared(Key("arm", look.shirt, look.skin), [&](eng::MeshBuilder& b) {
                // Sleeve and hand are symmetric in x, so both arms can use one mesh under the same
                // key; a detail on one side would need a key per arm.
                b.Limb({0.0f, 0.02f, 0.0f}, {0.0f, -0.26f, 0.0f}, 0.09f, look.shirt);
                b.BevelledBox({0.0f, -0.3f, 0.0f}, {0.08f, 0.08f, 0.08f}, 0.015f, look.skin);
            }));
        (side < 0 ? parts.armLeft : parts.armRight) = arm;
    }
    return parts;
}

}  // namespace qf
