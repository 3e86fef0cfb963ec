/*
 * Gives each mesh its identity and tracks its changes. Constructors take a fresh id, while
 * assignment keeps the target's id and raises its version. The bounds are cached against that
 * version, so an edit to the arrays without MarkChanged leaves old bounds in place.
 */
#include "engine/gfx/Mesh.hpp"

#include <glm/common.hpp>

#include <algorithm>
#include <atomic>

namespace eng {

namespace {
uint64_t NextMeshId() {
    // Atomic, so meshes constructed on several threads still get different ids.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
}
}  // namespace

Mesh::Mesh() : id(NextMeshId()) {}

Mesh::Mesh(const Mesh& other)
    : positions(other.positions),
      normals(other.normals),
      colors(other.colors),
      indices(other.indices),
      cullBackFaces(other.cullBackFaces),
      id(NextMeshId()) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        positions = other.positions;
        normals = other.normals;
        colors = other.colors;
        indices = other.indices;
        cullBackFaces = other.cullBackFaces;
        MarkChanged();
    }
    return *this;
}

Mesh::Mesh(Mesh&& other) noexcept
    : positions(std::move(other.positions)),
      normals(std::move(other.normals)),
      colors(std::move(other.colors)),
      indices(std::move(other.indices)),
      cullBackFaces(other.cullBackFaces),
      id(NextMeshId()) {
    // The source has given up its arrays, so its cached bounds and any uploaded copy no longer
    // match it.
    other.MarkChanged();
}

Mesh& Mesh::operator=(Mesh&& other) noexcept {
    if (this != &other) {
        positions = std::move(other.positions);
        normals = std::move(other.normals);
        colors = std::move(other.colors);
        indices = std::move(other.indices);
        cullBackFaces = other.cullBackFaces;
        MarkChanged();
        other.MarkChanged();
    }
    return *this;
}

void Mesh::Clear() {
    positions.clear();
    normals.clear();
    colors.clear();
    indices.clear();
    MarkChanged();
}

bool Mesh::IsValid() const {
    const size_t n = positions.size();
    if (normals.size() != n || colors.size() != n || indices.size() % 3 != 0) {
        return false;
    }
    // Indices are unsigned, so the upper limit is the only one to test.
    return std::all_of(indices.begin(), indices.end(), [n](uint32_t i) { return i < n; });
}

void Mesh::UpdateBounds() const {
    if (boundsVersion == version) {
        return;
    }
    // boundsVersion starts at ~0 and version at 0, so the first call on a new mesh computes.
    boundsVersion = version;
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    boundsMin = boundsMax = positions.empty() ? glm::vec3(0.0f) : positions.front();
    for (const auto& p : positions) {
        boundsMin = glm::min(boundsMin, p);
        boundsMax = glm::max(boundsMax, p);
    }
}

glm::vec3 Mesh::BoundsMin() const {
    UpdateBounds();
    return boundsMin;
}

glm::vec3 Mesh::BoundsMax() const {
    UpdateBounds();
    return boundsMax;
}

}  // namespace eng
