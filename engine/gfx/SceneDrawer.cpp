#include "engine/gfx/SceneDrawer.hpp"

#include "engine/core/Engine.hpp"
#include "engine/gfx/MeshRenderer.hpp"
#include "engine/scene/GameObject.hpp"

namespace eng {

void SceneDrawer::DrawMeshes(const Engine& engine, DrawList& list) {
    const glm::mat4 identity(1.0f);
    for (const auto& object : engine.Objects()) {
        if (object->transform.Parent() == nullptr) {
            Walk(object->transform, identity, list);
        }
    }
}

// World matrices are built top-down, one multiply per object, and inactive subtrees are skipped.
void SceneDrawer::Walk(const Transform& node, const glm::mat4& parentWorld, DrawList& list) {
    const GameObject& object = *node.gameObject;
    if (!object.ActiveSelf()) {
        return;
    }
    const glm::mat4 world = parentWorld * node.LocalMatrix();
    for (const auto& component : object.Components()) {
        const auto* renderer = dynamic_cast<const MeshRenderer*>(component.get());
        if (renderer == nullptr || !renderer->Enabled() || !renderer->visible || !renderer->mesh ||
            renderer->mesh->Empty()) {
            continue;
        }
        MeshDraw& draw = list.meshes.emplace_back();
        draw.mesh = renderer->mesh.get();
        draw.world = world;
        draw.tint = renderer->tint;
        draw.layer = renderer->layer;
        draw.castShadow = renderer->castShadow;
    }
    for (const Transform* child : node.Children()) {
        Walk(*child, world, list);
    }
}

}  // namespace eng
