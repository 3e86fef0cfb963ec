/*
 * Assembles a crane as a chain of objects, so that moving one part carries along what hangs from
 * it: base, tower, jib, trolley, and under the trolley the rope and hook side by side. Each part's
 * mesh is drawn around its own local origin, which is also the point it turns or slides about.
 * Build creates parents before children and returns the pointers through which a caller animates
 * the crane.
 */
#include "content/models/CraneModel.hpp"

#include "content/models/ModelShapes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/gfx/MeshBuilder.hpp"
#include "engine/gfx/MeshRenderer.hpp"
#include "engine/scene/GameObject.hpp"

#include <fmt/format.h>

namespace qf {

namespace {

constexpr float kBaseHeight = 1.2f;
constexpr float kMast = 0.7f;  // mast width

// The part name keeps parts with equal numbers apart; a and b carry the measurements a mesh
// depends on, with 0 where there are none. A builder that starts using another measurement has to
// pass it here too, or differently sized cranes would share a key.
std::string Key(const char* part, glm::vec4 c, float a, float b) {
    return fmt::format("crane:{}:{},{},{}:{},{}", part, c.r, c.g, c.b, a, b);
}

}  // namespace

CraneParts CraneModel::Build(eng::Engine& engine, eng::Transform* parent, glm::vec4 color,
                             float height, float reach, const std::string& name) {
    CraneParts parts;
    parts.root = engine.CreateGameObject(name, parent);
    ModelShapes::Show(
        parts.root, ModelShapes::Shared(Key("base", color, 0, 0), [&](eng::MeshBuilder& b) {
            for (float x : {-1.0f, 1.0f}) {
                for (float z : {-1.0f, 1.0f}) {
                    // The legs lean inwards, from 1.1 off the centre on the ground to 0.45 at the
                    // top of the base.
                    b.Limb({x * 1.1f, 0.0f, z * 1.1f}, {x * 0.45f, kBaseHeight, z * 0.45f}, 0.22f,
                           color);
                    b.BevelledBox({x * 1.1f, 0.1f, z * 1.1f}, {0.5f, 0.2f, 0.5f}, 0.05f,
                                  ModelColors::kDark);
                }
            }
            b.BevelledBox({0.0f, kBaseHeight, 0.0f}, {1.3f, 0.25f, 1.3f}, 0.06f, color);
        }));

    // The given height counts from the ground, so the default of 7 leaves a mast of 5.8. The
    // height has to exceed kBaseHeight for there to be a mast at all.
    const float mast = height - kBaseHeight;
    parts.tower = engine.CreateGameObject("Tower", &parts.root->transform);
    parts.tower->transform.localPosition = {0.0f, kBaseHeight, 0.0f};
    ModelShapes::Show(
        parts.tower, ModelShapes::Shared(Key("tower", color, mast, 0), [&](eng::MeshBuilder& b) {
            const float h = kMast * 0.5f;
            for (float x : {-h, h}) {
                for (float z : {-h, h}) {
                    b.Limb({x, 0.0f, z}, {x, mast, z}, 0.1f, color);
                }
            }
            // Zig-zag bracing on every face.
            const int bays = std::max(2, static_cast<int>(mast / 0.9f));
            // Bays are roughly 0.9 high, at least two of them, and stretched to fill the mast
            // exactly: 5.8 / 0.9 gives 6 bays of about 0.97.
            for (int i = 0; i < bays; ++i) {
                const float y0 = mast * static_cast<float>(i) / static_cast<float>(bays);
                const float y1 = mast * static_cast<float>(i + 1) / static_cast<float>(bays);
                // Alternating the sign makes a brace start at the corner where the one below
                // ended, which gives a continuous zig-zag.
                const float flip = (i % 2 == 0) ? 1.0f : -1.0f;
                b.Limb({-h * flip, y0, h}, {h * flip, y1, h}, 0.05f, color);
                b.Limb({-h * flip, y0, -h}, {h * flip, y1, -h}, 0.05f, color);
                b.Limb({h, y0, -h * flip}, {h, y1, h * flip}, 0.05f, color);
                b.Limb({-h, y0, -h * flip}, {-h, y1, h * flip}, 0.05f, color);
            }
        }));

    parts.jib = engine.CreateGameObject("Jib", &parts.tower->transform);
    // Relative to the tower, whose origin is already at kBaseHeight, so the jib turns at the full
    // crane height.
    parts.jib->transform.localPosition = {0.0f, mast, 0.0f};
    ModelShapes::Show(
        parts.jib, ModelShapes::Shared(Key("jib", color, reach, 0), [&](eng::MeshBuilder& b) {
            b.BevelledBox({0.0f, 0.15f, 0.0f}, {0.95f, 0.3f, 0.95f}, 0.05f, color);  // slewing ring
            // The boom runs from z = -0.8 to z = reach; for a reach of 7 its centre is 3.1 and its
            // length 7.8. Its rear end overlaps the counter-jib, so no gap shows between them.
            b.BevelledBox({0.0f, 0.45f, reach * 0.5f - 0.4f}, {0.5f, 0.32f, reach + 0.8f}, 0.05f,
                          color);
            b.BevelledBox({0.0f, 0.45f, -1.6f}, {0.5f, 0.32f, 2.4f}, 0.05f, color);  // counter-jib
            b.BevelledBox({0.0f, 0.2f, -2.5f}, {0.9f, 0.7f, 0.8f}, 0.06f, ModelColors::kConcrete);
            // The cab with its window, beside the mast on the boom side.
            b.BevelledBox({0.55f, 0.0f, 0.55f}, {0.6f, 0.6f, 0.6f}, 0.06f, ModelColors::kWall);
            b.Box({0.55f, 0.05f, 0.86f}, {0.46f, 0.3f, 0.02f}, ModelColors::kGlass);
            // The A-frame and the ties to both ends.
            b.Limb({0.0f, 0.6f, 0.0f}, {0.0f, 1.9f, 0.0f}, 0.14f, color);
            b.Limb({0.0f, 1.9f, 0.0f}, {0.0f, 0.6f, reach * 0.85f}, 0.05f, ModelColors::kSteel);
            b.Limb({0.0f, 1.9f, 0.0f}, {0.0f, 0.6f, -2.6f}, 0.05f, ModelColors::kSteel);
        }));

    parts.trolley = engine.CreateGameObject("Trolley", &parts.jib->transform);
    parts.trolley->transform.localPosition = {0.0f, 0.26f, reach * 0.7f};
    ModelShapes::Show(parts.trolley, ModelShapes::Box({0.6f, 0.2f, 0.5f}, ModelColors::kSteel));

    parts.rope = engine.CreateGameObject("Rope", &parts.trolley->transform);
    // The rope mesh hangs from 0 to -1, so this scale is its length in units. It has to agree with
    // the hook's y of -2 below: for a length of 3, set the scale to 3 and the hook to -3.
    parts.rope->transform.localScale = {1.0f, 2.0f, 1.0f};
    ModelShapes::Show(parts.rope, ModelShapes::Shared("crane:rope", [](eng::MeshBuilder& b) {
                          for (float x : {-0.12f, 0.12f}) {
                              b.Limb({x, 0.0f, 0.0f}, {x, -1.0f, 0.0f}, 0.035f, ModelColors::kDark);
                          }
                      }));

    // The hook is a sibling of the rope, not its child, because the rope's scale would stretch it.
    parts.hook = engine.CreateGameObject("Hook", &parts.trolley->transform);
    parts.hook->transform.localPosition = {0.0f, -2.0f, 0.0f};
    ModelShapes::Show(
        parts.hook, ModelShapes::Shared(Key("hook", color, 0, 0), [&](eng::MeshBuilder& b) {
            b.BevelledBox({0.0f, -0.12f, 0.0f}, {0.42f, 0.26f, 0.3f}, 0.04f, ModelColors::kHardHat);
            // Three short limbs form the hook: down, forward, then up to the tip.
            b.Limb({0.0f, -0.25f, 0.0f}, {0.0f, -0.45f, 0.0f}, 0.06f, ModelColors::kSteel);
            b.Limb({0.0f, -0.45f, 0.0f}, {0.0f, -0.45f, 0.14f}, 0.06f, ModelColors::kSteel);
            b.Limb({0.0f, -0.45f, 0.14f}, {0.0f, -0.36f, 0.14f}, 0.06f, ModelColors::kSteel);
        }));
    return parts;
}

}  // namespace qf
