#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace eng {
class Engine;
class GameObject;
class Image;
class Transform;
}  // namespace eng

namespace content {

// A crew member's bust drawn from UI shapes, so each role reads at a glance: a foreman in a
// yellow hard hat, the sale captain in a white peaked cap. The silhouette look is the same bust
// in one dark tone, for a post nobody holds yet.
class CrewPortrait {
public:
    enum class Role { Foreman, Captain };

    struct Look {
        eng::GameObject* root = nullptr;
        // The coat, coloured by the boost a hired captain gives (null on a silhouette).
        eng::Image* coat = nullptr;
    };

    // A round portrait of a diameter at an anchor point of its parent.
    static Look Build(eng::Engine& e, eng::Transform* parent, glm::vec2 anchor, glm::vec2 pos,
                      float size, Role role, bool silhouette);
};

}  // namespace content
