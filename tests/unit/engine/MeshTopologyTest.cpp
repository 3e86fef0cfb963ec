#include "engine/gfx/MeshBuilder.hpp"
#include "engine/gfx/MeshTopology.hpp"
#include "engine/render/GpuMeshCache.hpp"
#include "engine/render/WorldBatcher.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

const glm::vec4 kGrey(0.5f, 0.5f, 0.5f, 1.0f);

// The builder's solids are closed and face out; what breaks either must be seen.
TEST(MeshTopologyTest, TellsClosedOutwardSolidsFromOpenOrInsideOutOnes) {
    const std::pair<const char*, std::function<void(eng::MeshBuilder&)>> closed[] = {
        {"box",
         [](eng::MeshBuilder& b) {
             b.Box({0, 0, 0}, {1, 2, 3}, kGrey);
         }},
        {"bevelled box off the origin",
         [](eng::MeshBuilder& b) {
             b.BevelledBox({5, 1, -7}, {2, 1, 1}, 0.15f, kGrey);
         }},
        {"cylinder and cone",
         [](eng::MeshBuilder& b) {
             b.Cylinder({0, 0, 0}, 1.0f, 2.0f, 7, kGrey);
             b.Cone({3, 0, 0}, 0.6f, 1.0f, 5, kGrey);
         }},
        {"sphere",
         [](eng::MeshBuilder& b) {
             b.Sphere({0, 1, 0}, 0.5f, 1, kGrey);
         }},
        {"a panel with a back face",
         [](eng::MeshBuilder& b) {
             b.Quad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, kGrey);
             b.Quad({0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}, kGrey);
         }},
    };
    for (const auto& [name, build] : closed) {
        eng::MeshBuilder b;
        build(b);
        EXPECT_TRUE(eng::MeshTopology::ClosedOutward(b.Build())) << name;
    }

    const std::pair<const char*, std::function<void(eng::MeshBuilder&)>> open[] = {
        {"one-sided panel",
         [](eng::MeshBuilder& b) {
             b.Quad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, kGrey);
         }},
        {"a box beside a panel",
         [](eng::MeshBuilder& b) {
             b.Box({0, 0, 0}, {1, 1, 1}, kGrey);
             b.Triangle({3, 0, 0}, {4, 0, 0}, {3, 1, 0}, kGrey);
         }},
    };
    for (const auto& [name, build] : open) {
        eng::MeshBuilder b;
        build(b);
        EXPECT_FALSE(eng::MeshTopology::ClosedOutward(b.Build())) << name;
    }
    EXPECT_FALSE(eng::MeshTopology::ClosedOutward(eng::Mesh())) << "empty";

    // Inside out: the builder always faces out, so the winding is turned over by hand, for the
    // whole mesh and for a small second piece.
    eng::MeshBuilder b;
    b.Box({0, 0, 0}, {4, 4, 4}, kGrey);
    const size_t firstPiece = b.Build().indices.size();
    b.Box({0, 0, 0}, {4, 4, 4}, kGrey);
    b.Box({6, 0, 0}, {1, 1, 1}, kGrey);
    eng::Mesh mesh = b.Build();
    eng::Mesh inverted = mesh;
    for (size_t i = 0; i < inverted.indices.size(); i += 3) {
        std::swap(inverted.indices[i + 1], inverted.indices[i + 2]);
    }
    EXPECT_FALSE(eng::MeshTopology::ClosedOutward(inverted)) << "inside-out boxes";
    for (size_t i = firstPiece; i < mesh.indices.size(); i += 3) {
        std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
    }
    EXPECT_FALSE(eng::MeshTopology::ClosedOutward(mesh)) << "a small inside-out piece";
}

// Piece by piece: a yard's scenery mixes closed boxes with open sheets (water) and may hold a
// piece turned inside out; only the closed outward pieces' triangles may lose their back faces.
TEST(MeshTopologyTest, MarksTheTrianglesOfClosedOutwardPieces) {
    eng::MeshBuilder one;
    one.Box({0, 0, 0}, {1, 1, 1}, kGrey);
    const size_t box = one.Build().TriangleCount();
    eng::MeshBuilder b;
    b.Box({0, 0, 0}, {1, 1, 1}, kGrey);
    b.Quad({3, 0, 0}, {4, 0, 0}, {4, 1, 0}, {3, 1, 0}, kGrey);  // one-sided: open
    b.Box({6, 0, 0}, {1, 1, 1}, kGrey);
    b.Box({9, 0, 0}, {1, 1, 1}, kGrey);  // turned inside out below
    eng::Mesh mesh = b.Build();
    const size_t inverted = mesh.TriangleCount() - box;
    for (size_t t = inverted; t < mesh.TriangleCount(); ++t) {
        std::swap(mesh.indices[t * 3 + 1], mesh.indices[t * 3 + 2]);
    }
    std::vector<uint8_t> expected;
    expected.insert(expected.end(), box, 1);
    expected.insert(expected.end(), 2, 0);
    expected.insert(expected.end(), box, 1);
    expected.insert(expected.end(), box, 0);
    EXPECT_EQ(eng::MeshTopology::ClosedTriangles(mesh), expected);
    EXPECT_FALSE(eng::MeshTopology::ClosedOutward(mesh));
    EXPECT_TRUE(eng::MeshTopology::ClosedTriangles(eng::Mesh()).empty());
}

// The renderer draws a mesh in as few ranges as keep most closed faces culled: long closed
// stretches cull, short ones are drawn with the open ones, and at most eight ranges remain.
TEST(MeshTopologyTest, CullRangesFollowTheMeshOrderAndStayFew) {
    using Range = eng::GpuMeshCache::IndexRange;
    auto flags = [](std::initializer_list<std::pair<int, uint8_t>> stretches) {
        std::vector<uint8_t> out;
        for (const auto& [n, closed] : stretches) {
            out.insert(out.end(), static_cast<size_t>(n), closed);
        }
        return out;
    };
    auto same = [](const std::vector<Range>& got, const std::vector<Range>& want) {
        if (got.size() != want.size()) {
            return false;
        }
        for (size_t i = 0; i < got.size(); ++i) {
            if (got[i].first != want[i].first || got[i].count != want[i].count ||
                got[i].cull != want[i].cull) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(same(eng::GpuMeshCache::RangesOf(flags({{40, 1}})), {{0, 120, true}}));
    EXPECT_TRUE(same(eng::GpuMeshCache::RangesOf(flags({{40, 0}})), {{0, 120, false}}));
    EXPECT_TRUE(same(eng::GpuMeshCache::RangesOf(flags({{100, 0}, {200, 1}, {4, 0}, {30, 1}})),
                     {{0, 300, false}, {300, 600, true}, {900, 12, false}, {912, 90, true}}));
    // A short closed stretch between open ones is drawn with them.
    EXPECT_TRUE(
        same(eng::GpuMeshCache::RangesOf(flags({{10, 0}, {5, 1}, {10, 0}})), {{0, 75, false}}));
    // Twenty closed stretches: the longest keep their culling, within eight ranges.
    std::vector<uint8_t> many;
    for (int i = 0; i < 20; ++i) {
        many.insert(many.end(), static_cast<size_t>(20 + i), 1);
        many.push_back(0);
    }
    const std::vector<Range> ranges = eng::GpuMeshCache::RangesOf(many);
    EXPECT_LE(ranges.size(), 8u);
    GLsizei next = 0;
    for (const Range& r : ranges) {
        EXPECT_EQ(r.first, next);
        next += r.count;
    }
    EXPECT_EQ(next, static_cast<GLsizei>(many.size() * 3));
    EXPECT_TRUE(ranges.back().cull || ranges[ranges.size() - 2].cull);
}

// What lies wholly outside the view is left out of the frame; a shadow that reaches into the
// view stays even when what casts it does not.
TEST(WorldBatcherTest, LeavesOutWhatTheViewCannotSee) {
    eng::MeshBuilder b;
    b.Box({0, 0.5f, 0}, {1, 1, 1}, kGrey);
    const eng::Mesh box = b.Build();
    eng::DrawList list;
    list.view = glm::lookAt(glm::vec3(0, 10, 0.01f), glm::vec3(0), glm::vec3(0, 1, 0));
    list.projection = glm::ortho(-5.0f, 5.0f, -5.0f, 5.0f, 0.1f, 100.0f);
    auto at = [&](float x) {
        return eng::MeshDraw{&box, glm::translate(glm::mat4(1.0f), {x, 0, 0}), glm::vec4(1.0f), 0,
                             true};
    };
    // In view, just outside (its shadow, 0.8 of its footprint beyond its side, reaches in) and
    // far outside.
    list.meshes = {at(0.0f), at(5.7f), at(20.0f)};
    eng::WorldBatcher world;
    world.Build(list);
    EXPECT_EQ(world.culled, 2);
    ASSERT_EQ(world.opaqueRuns.size(), 1u);
    EXPECT_EQ(world.opaqueRuns[0].instanceCount, 1u);
    EXPECT_EQ(world.shadowVertices.size(), 2u * 4u);
}

}  // namespace
