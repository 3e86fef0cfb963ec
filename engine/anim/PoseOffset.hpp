#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace eng {

// Which parts of an object an animation clip moves; the animator leaves the others alone.
enum AnimChannel : int {
    kChannelNone = 0,
    kChannelPosition = 1,
    kChannelRotation = 2,
    kChannelScale = 4,
    kChannelTint = 8,
};

// An animation's displacement from an object's rest pose at one moment of a clip.
struct PoseOffset {
    glm::vec3 position{0.0f};      // added to the rest position (parent space)
    glm::vec3 eulerDegrees{0.0f};  // turned on top of the rest rotation
    glm::vec3 scale{1.0f};         // multiplies the rest scale per axis
    glm::vec4 tint{1.0f};          // colour multiplier handed to the animator's tint target
};

}  // namespace eng
