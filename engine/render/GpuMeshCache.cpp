/*
 * Turns a mesh's arrays into one interleaved vertex buffer and an index buffer behind a vertex
 * array object, and splits its indices into stretches that can or cannot be drawn with back faces
 * culled. Get sets up the attribute layout once per mesh and calls Upload only when the stored
 * version differs; Upload refills the same buffers and asks RangesOf for the split. Get also
 * stamps the entry with the caller's frame number, which Sweep compares with its own, so both must
 * use one frame count. Everything that touches buffers, the destructor included, needs the GL
 * context current.
 */
#include "engine/render/GpuMeshCache.hpp"

#include "engine/gfx/MeshTopology.hpp"
#include "engine/render/WorldBatcher.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace eng {

namespace {

// A closed stretch shorter than this is not worth a draw of its own.
constexpr GLsizei kMinCulledTriangles = 16;
constexpr size_t kMaxRanges = 8;

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    uint32_t color;
};
// The stride and offsets given to GL come from this struct, so padding would grow every vertex: 12
// + 12 + 4 bytes.
static_assert(sizeof(MeshVertex) == 28, "mesh vertex layout is read by the vertex shader");

}  // namespace

GpuMeshCache::~GpuMeshCache() {
    for (auto& [id, entry] : entries) {
        Free(entry);
    }
}

// Entry has no destructor of its own, so this must run before an entry is erased or its GL objects
// leak.
void GpuMeshCache::Free(Entry& entry) {
    glDeleteVertexArrays(1, &entry.vao);
    glDeleteBuffers(1, &entry.vertexBuffer);
    glDeleteBuffers(1, &entry.indexBuffer);
    entry = Entry();
}

// The reference stays good while other meshes are added, but not after a Sweep that drops this
// one.
const GpuMeshCache::Entry& GpuMeshCache::Get(const Mesh& mesh, long long frame) {
    auto [it, inserted] = entries.try_emplace(mesh.Id());
    Entry& entry = it->second;
    if (inserted) {
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(1, &entry.vertexBuffer);
        glGenBuffers(1, &entry.indexBuffer);
        glBindVertexArray(entry.vao);
        glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, color)));
        // Only enabled and set to advance once per instance here; they have no pointers until the
        // caller sets them.
        for (GLuint a = 3; a <= 10; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);
        entry.version = mesh.Version() + 1;  // forces the first upload
    }
    if (entry.version != mesh.Version()) {
        Upload(mesh, entry);
    }
    entry.lastUsed = frame;
    return entry;
}

void GpuMeshCache::Upload(const Mesh& mesh, Entry& entry) {
    std::vector<MeshVertex> vertices(mesh.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = mesh.positions[i];
        vertices[i].normal = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        vertices[i].color = i < mesh.colors.size() ? PackColor(mesh.colors[i]) : 0xFFFFFFFFu;
    }
    // Indices naming no vertex would read outside the buffer: such a mesh draws nothing.
    const bool valid = mesh.IsValid();
    // Without this, the index upload below would go into whichever vertex array was bound last.
    glBindVertexArray(entry.vao);  // the index buffer binding belongs to the VAO
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 valid ? static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)) : 0,
                 valid ? mesh.indices.data() : nullptr, GL_STATIC_DRAW);
    glBindVertexArray(0);
    entry.indexCount = valid ? static_cast<GLsizei>(mesh.indices.size()) : 0;
    const std::vector<uint8_t> closed =
        valid ? MeshTopology::ClosedTriangles(mesh) : std::vector<uint8_t>();
    // all_of is true for an empty list, so an invalid or empty mesh needs the first test to count
    // as not closed.
    entry.closed = !closed.empty() &&
                   std::all_of(closed.begin(), closed.end(), [](uint8_t c) { return c != 0; });
    entry.ranges = RangesOf(closed);
    // Recorded for an invalid mesh too, so it is not uploaded again until its version changes.
    entry.version = mesh.Version();
    ++uploads;
}

// With 20 closed triangles, 2 open and 10 closed, the last stretch has 30 indices, under the 48
// needed, so it joins the open one: {0, 60, cull} and {60, 36, no cull}.
std::vector<GpuMeshCache::IndexRange> GpuMeshCache::RangesOf(const std::vector<uint8_t>& closed) {
    std::vector<IndexRange> ranges;
    auto merge = [&ranges] {
        std::vector<IndexRange> merged;
        for (const IndexRange& r : ranges) {
            if (!merged.empty() && merged.back().cull == r.cull) {
                merged.back().count += r.count;
            } else {
                merged.push_back(r);
            }
        }
        ranges = std::move(merged);
    };
    for (size_t t = 0; t < closed.size(); ++t) {
        ranges.push_back({static_cast<GLsizei>(t * 3), 3, closed[t] != 0});
    }
    merge();
    for (IndexRange& r : ranges) {
        r.cull = r.cull && r.count >= kMinCulledTriangles * 3;
    }
    merge();
    // Too many draws cost more than the faces they save: the shortest closed stretches go first.
    while (ranges.size() > kMaxRanges) {
        IndexRange* shortest = nullptr;
        for (IndexRange& r : ranges) {
            if (r.cull && (shortest == nullptr || r.count < shortest->count)) {
                shortest = &r;
            }
        }
        // Never null: merged ranges alternate, so more than eight hold at least four closed ones.
        // Opening one joins it to its neighbours, so each pass leaves fewer ranges.
        shortest->cull = false;
        merge();
    }
    return ranges;
}

void GpuMeshCache::Sweep(long long frame, long long maxIdleFrames) {
    for (auto it = entries.begin(); it != entries.end();) {
        // With a limit of 60, a mesh last used in frame 100 survives frame 160 and goes in 161.
        if (frame - it->second.lastUsed > maxIdleFrames) {
            Free(it->second);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
