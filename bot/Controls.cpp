/*
 * Works out where on the screen a tap would really reach a given button or yard object, and gives
 * nothing when it would not. For a button it takes the centre of its rectangle and asks the UI
 * tree what lies on top there. For a yard object it projects sample points of the collider to the
 * screen and casts a ray back through each, until one hits that same object with no interface over
 * it. Buttons can also be looked up by name in an object tree.
 */
#include "bot/Controls.hpp"

#include "engine/core/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Ray.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiTree.hpp"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <vector>

namespace bot {

namespace {

// The button that a press at the top hit goes to, as the UI input finds it.
const eng::Button* ButtonAbove(eng::GameObject* object) {
    // The topmost graphic may be a label or icon inside the button, so the search climbs through
    // the parents. A button that is inactive or disabled is passed over, and one further up can
    // still be the answer.
    for (eng::Transform* t = &object->transform; t != nullptr; t = t->Parent()) {
        if (const auto* b = t->gameObject->GetComponent<eng::Button>();
            b && b->IsActiveAndEnabled()) {
            return b;
        }
    }
    return nullptr;
}

constexpr float kWorldTapMargin = 24.0f;

// Both edges count as inside: with a width of 800 and a margin of 24, x may be 24 to 776.
bool OnScreen(const eng::Engine& engine, glm::vec2 at, float margin = 1.0f) {
    return at.x >= margin && at.y >= margin &&
           at.x <= static_cast<float>(engine.screen.width) - margin &&
           at.y <= static_cast<float>(engine.screen.height) - margin;
}

}  // namespace

// Null counts as not shown, so a failed lookup can be passed in unchecked.
bool Controls::Shown(const eng::GameObject* object) {
    return object && object->IsAlive() && object->ActiveInHierarchy();
}

std::optional<glm::vec2> Controls::ButtonCentre(const eng::Button* button) {
    if (!button || !button->gameObject) {
        return std::nullopt;
    }
    const auto* rect = button->gameObject->GetComponent<eng::RectTransform>();
    if (!rect) {
        return std::nullopt;
    }
    return rect->ScreenBounds().Center();
}

std::optional<glm::vec2> Controls::ButtonPoint(const eng::Engine& engine,
                                               const eng::Button* button) {
    if (!button || !Shown(button->gameObject) || !button->IsInteractable()) {
        return std::nullopt;
    }
    std::optional<glm::vec2> centre = ButtonCentre(button);
    if (!centre || !OnScreen(engine, *centre)) {
        return std::nullopt;
    }
    // Compares the button that would get the press, not the graphic itself: the button's own label
    // on top is fine, while a panel or another button over the centre makes this fail.
    const eng::Graphic* top = eng::UiTree::TopmostAt(engine, *centre);
    if (!top || ButtonAbove(top->gameObject) != button) {
        return std::nullopt;
    }
    return centre;
}

eng::Button* Controls::FindButton(const eng::GameObject* root, std::string_view name, Look look) {
    // With Look::Shown a hidden object ends the search of its whole branch; with Look::Any hidden
    // branches are searched too.
    if (!root || (look == Look::Shown && !Shown(root))) {
        return nullptr;
    }
    // Depth first, a parent before its children and those in order. An object that has the name
    // but no Button does not end the search, which goes on below it.
    if (root->name == name) {
        if (auto* b = root->GetComponent<eng::Button>()) {
            return b;
        }
    }
    const eng::Transform& t = root->transform;
    for (int i = 0; i < t.ChildCount(); ++i) {
        if (eng::Button* found = FindButton(t.GetChild(i)->gameObject, name, look)) {
            return found;
        }
    }
    return nullptr;
}

std::optional<glm::vec2> Controls::WorldPoint(const eng::Engine& engine,
                                              const eng::GameObject* object) {
    if (!Shown(object)) {
        return std::nullopt;
    }
    const auto* collider = object->GetComponent<eng::BoxCollider>();
    const eng::Camera* camera = eng::Camera::Main(engine);
    if (!collider || !collider->IsActiveAndEnabled() || !camera) {
        return std::nullopt;
    }
    const eng::OrientedBox box = collider->WorldBox();
    // The centre first, then points further out towards the faces and corners, as a finger
    // finds a part of the object that nothing nearer hides.
    static const std::vector<glm::vec3> kTries = [] {
        // Offsets in shares of the box's half axes, 5 x 5 x 5 = 125 in all. The largest is 0.9, so
        // the points stay inside the faces.
        std::vector<glm::vec3> tries;
        const float steps[] = {0.0f, 0.45f, -0.45f, 0.9f, -0.9f};
        for (float x : steps) {
            for (float y : steps) {
                for (float z : steps) {
                    tries.emplace_back(x, y, z);
                }
            }
        }
        // Sorted by squared distance: the centre at 0, then the six points at 0.2025, and the
        // corners at 2.43 last. The stable sort keeps ties in the order built, so the points are
        // tried in the same order each time.
        std::stable_sort(tries.begin(), tries.end(), [](const glm::vec3& a, const glm::vec3& b) {
            return glm::dot(a, a) < glm::dot(b, b);
        });
        return tries;
    }();
    for (const glm::vec3& t : kTries) {
        const glm::vec3 world =
            box.centre + box.halfAxes[0] * t.x + box.halfAxes[1] * t.y + box.halfAxes[2] * t.z;
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        const glm::vec2 at(screen);
        // A finger taps the yard a little inside the screen's edge, not on it.
        if (!OnScreen(engine, at, kWorldTapMargin)) {
            continue;
        }
        // The yard first: the HUD's raycast walks the whole interface.
        eng::RaycastHit hit;
        // The ray has to come back to this very object; a nearer collider in the way makes the
        // loop go on to the next point.
        if (eng::Physics::Raycast(engine, camera->ScreenPointToRay(at), hit) && hit.collider &&
            hit.collider->gameObject == object && !eng::UiTree::IsPointerOverUI(engine, at)) {
            return at;
        }
    }
    return std::nullopt;
}

}  // namespace bot
