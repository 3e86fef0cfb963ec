#pragma once
#include <cstdint>
#include <vector>

namespace eng {

class Mesh;

// What a mesh's triangles enclose, for the renderer to decide whether hiding faces turned
// away from the camera can change the picture.
class MeshTopology {
public:
    // True when every piece of the mesh is a closed surface wound counter-clockwise seen from
    // outside: each edge (corners welded by position) is met once in each direction, and each
    // connected piece encloses a non-negative volume. Such a mesh, seen from outside, shows
    // none of its back faces, so culling them changes no pixel. An open panel, a crack or an
    // inside-out piece makes it false.
    static bool ClosedOutward(const Mesh& mesh);
    // The same test piece by piece: one entry a triangle, 1 where the piece it belongs to is
    // closed and faces out (its back faces never show from outside), 0 where it is open or
    // inside out. Empty for an empty or invalid mesh. A yard's scenery, boxes of ground beside
    // an open sheet of water, keeps the boxes' back faces out of the picture this way.
    static std::vector<uint8_t> ClosedTriangles(const Mesh& mesh);
};

}  // namespace eng
