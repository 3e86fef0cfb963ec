#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace eng {

// Triangles with per-vertex normals and colours, kept on the CPU; a renderer uploads and caches it.
// Flat-shaded models repeat each vertex per face so every face carries its own normal.
class Mesh {
public:
    Mesh();
    // A copy is a different mesh to the renderer's cache, so it gets an id of its own.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;
    ~Mesh() = default;

    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colors;
    std::vector<uint32_t> indices;
    // Skip faces turned away from the camera: for closed models, and for shells that carry their
    // own inner faces. Off by default, so a surface shows from either side.
    bool cullBackFaces = false;

    // Unique for the life of the process; a renderer that sees another id at a known address
    // knows the old mesh is gone.
    uint64_t Id() const { return id; }
    // Bumped by MarkChanged; the renderer re-uploads when it differs from what it holds.
    uint32_t Version() const { return version; }
    // Call after editing the arrays of a mesh that was already drawn.
    void MarkChanged() { ++version; }

    void Clear();
    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
    bool Empty() const { return indices.empty(); }
    // True when every array has one entry per vertex and every index names a vertex.
    bool IsValid() const;
    // Axis-aligned bounds of the positions (both zero for an empty mesh), recomputed only after
    // MarkChanged.
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;

private:
    void UpdateBounds() const;

    uint64_t id;
    uint32_t version = 0;
    mutable uint32_t boundsVersion = ~0u;
    mutable glm::vec3 boundsMin{0.0f};
    mutable glm::vec3 boundsMax{0.0f};
};

}  // namespace eng
