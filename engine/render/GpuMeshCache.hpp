#pragma once
#include "engine/gfx/Mesh.hpp"

#include "engine/render/GlApi.hpp"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng {

// The GPU copies of meshes, keyed by mesh id: uploaded on first use, refreshed when the
// mesh's version changes, freed when a mesh has not been drawn for a while.
class GpuMeshCache {
public:
    // Consecutive indices of a mesh whose back faces an opaque draw may skip, or may not.
    struct IndexRange {
        GLsizei first = 0;
        GLsizei count = 0;
        bool cull = false;
    };
    // What one instanced draw of a mesh needs.
    struct Entry {
        GLuint vao = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
        // Every piece is closed and faces out: back faces of an opaque draw never show.
        bool closed = false;
        // The indices in their order, split where the pieces they draw turn from closed to open
        // (few ranges: short closed stretches are drawn whole).
        std::vector<IndexRange> ranges;
        uint32_t version = 0;
        long long lastUsed = 0;
    };

    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // The mesh's buffers, uploaded now when needed; its VAO has the instance attributes set
    // to read per instance, and the caller points them into its instance buffer.
    const Entry& Get(const Mesh& mesh, long long frame);
    // Frees meshes unused for `maxIdleFrames` frames.
    void Sweep(long long frame, long long maxIdleFrames);
    size_t Size() const { return entries.size(); }
    int UploadsSinceReset() const { return uploads; }
    void ResetUploadCount() { uploads = 0; }
    // A mesh's indices in ranges by whether their triangles' pieces are closed (1 a triangle).
    static std::vector<IndexRange> RangesOf(const std::vector<uint8_t>& closedTriangles);

private:
    static void Free(Entry& entry);

    void Upload(const Mesh& mesh, Entry& entry);

    std::unordered_map<uint64_t, Entry> entries;
    int uploads = 0;
};

}  // namespace eng
