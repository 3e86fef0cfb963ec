/*
 * Generates the water sheet in two passes over a seeded random stream: first a height for each
 * grid corner, then a shade for each cell as its two triangles are emitted. The order of the draws
 * is part of the result, so adding or moving one changes the look of every seed. The finished mesh
 * is cached under size, cell and seed.
 */
#include "content/models/WaterModel.hpp"

#include "content/models/ModelShapes.hpp"
#include "engine/core/Random.hpp"
#include "engine/gfx/Mesh.hpp"
#include "engine/gfx/MeshBuilder.hpp"

#include <fmt/format.h>
#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qf {

std::shared_ptr<eng::Mesh> WaterModel::Mesh(glm::vec2 size, float cell, uint64_t seed) {
    // Keeps the divisions below from meeting a zero or negative cell. It comes before the key is
    // made, so cells of 0.1 and 0.25 share one mesh.
    cell = std::max(cell, 0.25f);
    // Rounds up, and corner() then divides the size evenly: 5 units at cell 2 make 3 cells of
    // about 1.67, so the sheet ends exactly at its edge. The minimum of 1 keeps that division
    // valid for a zero size.
    const int nx = std::max(1, static_cast<int>(std::ceil(size.x / cell)));
    const int nz = std::max(1, static_cast<int>(std::ceil(size.y / cell)));
    auto mesh = ModelShapes::Shared(
        fmt::format("water:{},{}:{}:{}", size.x, size.y, cell, seed), [&](eng::MeshBuilder& b) {
            eng::Random random(seed);
            // One height per corner, not per triangle, so neighbouring facets meet without cracks.
            std::vector<float> heights(static_cast<size_t>((nx + 1) * (nz + 1)));
            for (float& h : heights) {
                h = random.Range(-0.06f, 0.06f);
            }
            auto corner = [&](int i, int j) {
                const float x =
                    -size.x * 0.5f + size.x * static_cast<float>(i) / static_cast<float>(nx);
                const float z =
                    -size.y * 0.5f + size.y * static_cast<float>(j) / static_cast<float>(nz);
                // The rim stays flat so the sheet meets quays and the edge of the world cleanly.
                const bool rim = i == 0 || j == 0 || i == nx || j == nz;
                return glm::vec3(x, rim ? 0.0f : heights[static_cast<size_t>(j * (nx + 1) + i)], z);
            };
            for (int j = 0; j < nz; ++j) {
                for (int i = 0; i < nx; ++i) {
                    const glm::vec3 a = corner(i, j);
                    const glm::vec3 c = corner(i + 1, j);
                    const glm::vec3 d = corner(i + 1, j + 1);
                    const glm::vec3 e = corner(i, j + 1);
                    // One draw shades both halves of a cell: the first blends by 0 to 0.5 and the
                    // second by 0.25 more, so the diagonal stays visible.
                    const float shade = random.Range(0.0f, 1.0f);
                    const glm::vec4 c1 =
                        glm::mix(ModelColors::kWater, ModelColors::kWaterLight, shade * 0.5f);
                    const glm::vec4 c2 = glm::mix(ModelColors::kWater, ModelColors::kWaterLight,
                                                  0.25f + shade * 0.5f);
                    // Counter-clockwise seen from above (+y).
                    b.Triangle(a, e, d, c1);
                    b.Triangle(a, d, c, c2);
                }
            }
        });
    mesh->cullBackFaces = true;
    return mesh;
}

}  // namespace qf
