#pragma once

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
};

}  // namespace eng
