#pragma once
#include "engine/gfx/DrawList.hpp"

#include <glm/mat4x4.hpp>

#include <vector>

namespace eng {

class Engine;
class Transform;

// Walks the engine's scene into a draw list: the meshes of active objects with their world
// matrices, in hierarchy order so the same scene always gives the same list.
class SceneDrawer {
public:
    // Adds a draw for every drawn MeshRenderer below the active root objects.
    void DrawMeshes(const Engine& engine, DrawList& list);

private:
    void Walk(const Transform& node, const glm::mat4& parentWorld, DrawList& list);
};

}  // namespace eng
