#pragma once
#include "engine/gfx/Mesh.hpp"
#include "engine/scene/Component.hpp"

#include <glm/vec4.hpp>

#include <memory>

namespace eng {

// Draws a mesh at its object's world transform, multiplied by a tint.
// Many objects share one mesh; a copied template shares it too.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Mesh> meshToDraw, glm::vec4 tintColor = glm::vec4(1.0f))
        : mesh(std::move(meshToDraw)), tint(tintColor) {}

    std::shared_ptr<Mesh> mesh;
    // Multiplies the vertex colours; an alpha below 1 draws the mesh see-through, after the
    // opaque ones.
    glm::vec4 tint{1.0f};
    // Hidden without disabling the component (a part not built yet).
    bool visible = true;
    // Puts a soft round shadow on the ground under the mesh (figures, vehicles).
    bool castShadow = false;
    // Lower layers draw first; within a layer opaque draws are grouped by mesh.
    int layer = 0;

    // Drawn this frame: enabled, active in the hierarchy, visible, with a non-empty mesh.
    bool IsDrawn() const { return visible && mesh && !mesh->Empty() && IsActiveAndEnabled(); }
};

}  // namespace eng
