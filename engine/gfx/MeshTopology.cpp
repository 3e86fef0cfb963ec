#include "engine/gfx/MeshTopology.hpp"

#include "engine/gfx/Mesh.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <unordered_map>
#include <vector>

namespace eng {

namespace {

// The exact bits of a position: corners built by the same expression weld, nearby ones do not
// (a crack counts as open, which only keeps the faces drawn).
struct PositionKey {
    uint32_t x, y, z;
    bool operator==(const PositionKey& o) const { return x == o.x && y == o.y && z == o.z; }
};

struct PositionHash {
    size_t operator()(const PositionKey& k) const {
        uint64_t h = k.x * 0x9E3779B97F4A7C15ull;
        h ^= (h >> 29) ^ (k.y * 0xBF58476D1CE4E5B9ull);
        h ^= (h >> 31) ^ (k.z * 0x94D049BB133111EBull);
        return static_cast<size_t>(h ^ (h >> 32));
    }
};

PositionKey KeyOf(const glm::vec3& p) {
    // -0 and +0 are one corner.
    const glm::vec3 q = p + glm::vec3(0.0f);
    PositionKey k{};
    std::memcpy(&k.x, &q.x, 4);
    std::memcpy(&k.y, &q.y, 4);
    std::memcpy(&k.z, &q.z, 4);
    return k;
}

uint32_t Root(std::vector<uint32_t>& parent, uint32_t i) {
    while (parent[i] != i) {
        parent[i] = parent[parent[i]];
        i = parent[i];
    }
    return i;
}

}  // namespace

bool MeshTopology::ClosedOutward(const Mesh& mesh) {
    const std::vector<uint8_t> closed = ClosedTriangles(mesh);
    return !closed.empty() &&
           std::all_of(closed.begin(), closed.end(), [](uint8_t c) { return c != 0; });
}

std::vector<uint8_t> MeshTopology::ClosedTriangles(const Mesh& mesh) {
    if (mesh.Empty() || !mesh.IsValid()) {
        return {};
    }
    // Weld corners by position.
    std::unordered_map<PositionKey, uint32_t, PositionHash> ids;
    ids.reserve(mesh.positions.size());
    std::vector<uint32_t> corner(mesh.positions.size());
    std::vector<glm::vec3> welded;
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        auto [it, fresh] =
            ids.try_emplace(KeyOf(mesh.positions[i]), static_cast<uint32_t>(welded.size()));
        if (fresh) {
            welded.push_back(mesh.positions[i]);
        }
        corner[i] = it->second;
    }
    const size_t triangles = mesh.indices.size() / 3;
    std::vector<uint64_t> edges;
    std::vector<uint64_t> reversed;
    edges.reserve(triangles * 3);
    reversed.reserve(triangles * 3);
    for (size_t t = 0; t < triangles; ++t) {
        const uint32_t v[3] = {corner[mesh.indices[t * 3]], corner[mesh.indices[t * 3 + 1]],
                               corner[mesh.indices[t * 3 + 2]]};
        for (int e = 0; e < 3; ++e) {
            const uint64_t a = v[e];
            const uint64_t b = v[(e + 1) % 3];
            edges.push_back(a << 32 | b);
            reversed.push_back(b << 32 | a);
        }
    }
    // Pieces: corners joined by the triangles' edges.
    std::vector<uint32_t> parent(welded.size());
    std::iota(parent.begin(), parent.end(), 0u);
    for (uint64_t e : edges) {
        const uint32_t a = Root(parent, static_cast<uint32_t>(e >> 32));
        const uint32_t b = Root(parent, static_cast<uint32_t>(e & 0xFFFFFFFFu));
        parent[a] = b;
    }
    // In a closed piece every directed edge is matched by its reverse, as often: an edge of
    // either list without its match opens the piece it belongs to.
    std::vector<uint8_t> open(welded.size(), 0);
    std::sort(edges.begin(), edges.end());
    std::sort(reversed.begin(), reversed.end());
    auto openAt = [&](uint64_t e) { open[Root(parent, static_cast<uint32_t>(e >> 32))] = 1; };
    size_t i = 0;
    size_t j = 0;
    while (i < edges.size() && j < reversed.size()) {
        if (edges[i] == reversed[j]) {
            ++i;
            ++j;
        } else if (edges[i] < reversed[j]) {
            openAt(edges[i++]);
        } else {
            openAt(reversed[j++]);
        }
    }
    for (; i < edges.size(); ++i) {
        openAt(edges[i]);
    }
    for (; j < reversed.size(); ++j) {
        openAt(reversed[j]);
    }
    // Each closed piece must enclose its volume with the faces pointing out.
    std::vector<double> volume(welded.size(), 0.0);
    std::vector<double> scale(welded.size(), 0.0);
    for (size_t t = 0; t < triangles; ++t) {
        const glm::dvec3 p0(welded[corner[mesh.indices[t * 3]]]);
        const glm::dvec3 p1(welded[corner[mesh.indices[t * 3 + 1]]]);
        const glm::dvec3 p2(welded[corner[mesh.indices[t * 3 + 2]]]);
        const uint32_t piece = Root(parent, corner[mesh.indices[t * 3]]);
        volume[piece] += glm::dot(p0, glm::cross(p1, p2)) / 6.0;
        scale[piece] += glm::length(glm::cross(p1 - p0, p2 - p0)) * 0.5 *
                        (glm::length(p0) + glm::length(p1) + glm::length(p2));
    }
    std::vector<uint8_t> closed(triangles);
    for (size_t t = 0; t < triangles; ++t) {
        const uint32_t piece = Root(parent, corner[mesh.indices[t * 3]]);
        // A flat piece drawn from both sides encloses nothing: within rounding, it passes.
        closed[t] = open[piece] == 0 && volume[piece] >= -1e-9 * scale[piece] - 1e-12 ? 1 : 0;
    }
    return closed;
}

}  // namespace eng
