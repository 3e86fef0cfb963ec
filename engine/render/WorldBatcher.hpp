#pragma once
#include "engine/gfx/DrawList.hpp"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace eng {

// Per-instance data of the mesh pass, streamed into one buffer per frame.
struct MeshInstance {
    glm::mat4 model;
    glm::vec3 normal0;  // columns of the normal matrix (inverse transpose of the model's 3x3)
    glm::vec3 normal1;
    glm::vec3 normal2;
    glm::vec4 tint;
};
static_assert(sizeof(MeshInstance) == 116, "instance layout is read by the vertex shader");

// Consecutive instances of one mesh: one instanced draw call.
struct MeshRun {
    const Mesh* mesh = nullptr;
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
    // A mirroring transform turns the winding over; culling must then keep the other side.
    bool mirrored = false;
};

// A vertex of the world's camera-facing and ground quads (particles and soft shadows).
struct SpriteVertex {
    glm::vec3 position;
    glm::vec2 uv;    // -1..1 across the quad
    uint32_t color;  // RGBA, 8 bits a channel, red in the lowest byte
    float shape;     // 0 round, 1 square, 2 soft round (shadow)
    float padding;
};
static_assert(sizeof(SpriteVertex) == 32, "sprite layout is read by the vertex shader");

// Turns the world half of a draw list into the mesh pass's instanced runs and the sprite
// streams, on the CPU with no GL calls: opaque meshes grouped by layer and mesh, see-through
// meshes and particles sorted back to front, meshes and shadows wholly outside the view left out.
class WorldBatcher {
public:
    void Build(const DrawList& list);

    std::vector<MeshInstance> instances;
    // The camera itself mirrors (a left-handed scene seen through a right-handed view): every
    // face then shows the other winding on screen.
    bool viewMirrored = false;
    std::vector<MeshRun> opaqueRuns;
    std::vector<MeshRun> transparentRuns;      // one instance each, farthest first
    std::vector<SpriteVertex> shadowVertices;  // quads as 4 vertices, drawn as 6 indices
    std::vector<SpriteVertex> particleVertices;
    // Meshes left out as wholly outside the view.
    int culled = 0;

private:
    struct SortItem {
        float key;
        int layer;
        uint64_t meshId;
        uint32_t index;
        bool mirrored;
    };
    std::vector<SortItem> opaque;
    std::vector<SortItem> transparent;
    std::vector<SortItem> particleOrder;
};

// Packs a colour with channels in 0..1 into RGBA bytes, red in the lowest byte.
uint32_t PackColor(const glm::vec4& color);

}  // namespace eng
