/*
 * Checks the mesh builder's solids as geometry, with nothing drawn. Each solid is built plain and
 * mirrored, then tested for matching edges, for a positive enclosed volume and for normals that
 * agree with its triangles; the expected volumes are worked out by hand. Edges are matched by
 * rounded position, because faces may hold their own copies of a shared corner. Two further tests
 * cover the placement stack and what copying, editing and rebuilding do to a mesh's id, version
 * and bounds.
 */
#include "engine/gfx/MeshBuilder.hpp"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

namespace {

using Key = std::tuple<long, long, long>;

// Rounds to a grid of 0.0001 units, so corners that differ only by float error get the same key:
// 0.70711 and 0.707107 both become 7071. Corners of a solid must lie further apart than that or
// they would merge.
Key Quantise(glm::vec3 p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// A closed solid wound the same way all over: every directed edge once, its reverse once.
bool ClosedAndConsistent(const eng::Mesh& mesh, std::string& why) {
    // A triangle a, b, c enters the edges ab, bc and ca; its neighbour across ab must enter ba. An
    // empty mesh has no edges and passes, which is why the test first asserts that the mesh isn't
    // empty.
    std::map<std::pair<Key, Key>, int> edges;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            const Key a = Quantise(mesh.positions[mesh.indices[t + e]]);
            const Key b = Quantise(mesh.positions[mesh.indices[t + (e + 1) % 3]]);
            ++edges[{a, b}];
        }
    }
    for (const auto& [edge, count] : edges) {
        const auto reverse = edges.find({edge.second, edge.first});
        // A missing reverse means a hole or a neighbour wound the wrong way, and a count above one
        // means two faces run along the edge in the same direction. The first bad edge found is
        // reported.
        if (count != 1 || reverse == edges.end() || reverse->second != 1) {
            why = "edge used " + std::to_string(count) + " times, reverse " +
                  std::to_string(reverse == edges.end() ? 0 : reverse->second);
            return false;
        }
    }
    return true;
}

// Six times the enclosed volume: positive when the faces wind counter-clockwise from outside.
float SignedVolume(const eng::Mesh& mesh) {
    float v = 0.0f;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        const glm::vec3 a = mesh.positions[mesh.indices[t]];
        const glm::vec3 b = mesh.positions[mesh.indices[t + 1]];
        const glm::vec3 c = mesh.positions[mesh.indices[t + 2]];
        // Six times the signed volume of the tetrahedron from the origin to this triangle. On a
        // closed mesh the parts outside the solid cancel, so the solid may stand anywhere, as the
        // first box does.
        v += glm::dot(a, glm::cross(b, c));
    }
    return v;
}

struct SolidCase {
    const char* name;
    std::function<void(eng::MeshBuilder&)> build;
    float volume;  // expected enclosed volume (0: only check the sign)
};

class SolidTest : public ::testing::TestWithParam<SolidCase> {};

TEST_P(SolidTest, IsClosedFacesOutwardAndEncloses) {
    // Plain, then under a mirroring placement: faces must still look outwards.
    for (bool mirror : {false, true}) {
        eng::MeshBuilder b;
        if (mirror) {
            // Scaling x by -1 reverses the winding of each triangle, so the builder has to turn
            // them back. The size of the volume stays the same, and the same expected value serves
            // both passes.
            b.Push(glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f)));
        }
        GetParam().build(b);
        const eng::Mesh mesh = b.Build();
        ASSERT_TRUE(mesh.IsValid());
        ASSERT_FALSE(mesh.Empty());
        std::string why;
        EXPECT_TRUE(ClosedAndConsistent(mesh, why)) << why << (mirror ? " (mirrored)" : "");
        const float volume = SignedVolume(mesh) / 6.0f;
        EXPECT_GT(volume, 0.0f) << (mirror ? "mirrored" : "plain");
        if (GetParam().volume > 0.0f) {
            // Allows one part in a thousand: the box of 24 may be off by 0.024.
            EXPECT_NEAR(volume, GetParam().volume, GetParam().volume * 1e-3f);
        }
        // Every face's normal is the unit normal of its triangle.
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            const glm::vec3 a = mesh.positions[mesh.indices[t]];
            // The cross product follows the winding, so a normal pointing inwards gives -1 here
            // instead of 1.
            const glm::vec3 n = glm::normalize(glm::cross(mesh.positions[mesh.indices[t + 1]] - a,
                                                          mesh.positions[mesh.indices[t + 2]] - a));
            ASSERT_NEAR(glm::dot(n, mesh.normals[mesh.indices[t]]), 1.0f, 1e-4f);
        }
    }
}

const glm::vec4 kGrey(0.5f, 0.5f, 0.5f, 1.0f);

// The last argument turns each case's name into part of the test's name, so names must be unique
// and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Solids, SolidTest,
    ::testing::Values(
        SolidCase{"Box",
                  [](eng::MeshBuilder& b) {
                      // The second argument is the full size, not the half extent: 2 * 3 * 4 = 24.
                      b.Box({1, 2, 3}, {2, 3, 4}, kGrey);
                  },
                  24.0f},
        SolidCase{"BevelledBox",
                  [](eng::MeshBuilder& b) {
                      // Here a is 0.75, and the terms come to 3.375 + 3.375 + 0.5625 + 0.0208,
                      // about 7.333, against 8 for the box without bevels.
                      b.BevelledBox({0, 0, 0}, {2, 2, 2}, 0.25f, kGrey);
                  },
                  // Core box, six face slabs, twelve edge prisms, eight corner tetrahedra
                  // (a = 1 - bevel).
                  8 * 0.421875f + 24 * 0.5625f * 0.25f + 12 * 0.75f * 0.0625f + 8 * 0.015625f / 6},
        SolidCase{"TaperedBox",
                  [](eng::MeshBuilder& b) {
                      b.TaperedBox({0, 0, 0}, {2, 2}, {1, 1}, 3.0f, kGrey);
                  },
                  7.0f},  // frustum: h/3 (A1 + A2 + sqrt(A1 A2)) = 1 * (4 + 1 + 2)
        SolidCase{"Cylinder",
                  [](eng::MeshBuilder& b) {
                      b.Cylinder({0, 0, 0}, 1.0f, 2.0f, 6, kGrey);
                  },
                  2.0f * 1.5f * std::sqrt(3.0f)},  // hexagon area 3*sqrt(3)/2 times the height
        SolidCase{"Cone",
                  [](eng::MeshBuilder& b) {
                      // Four sides at radius 1 make a square base with a diagonal of 2 and so an
                      // area of 2; a third of 2 * 3 is 2.
                      b.Cone({0, 0, 0}, 1.0f, 3.0f, 4, kGrey);
                  },
                  2.0f},
        SolidCase{"Sphere",
                  [](eng::MeshBuilder& b) {
                      b.Sphere({0, 0, 0}, 1.0f, 1, kGrey);
                  },
                  0.0f},
        SolidCase{"Hull",
                  [](eng::MeshBuilder& b) {
                      b.Hull({0, 0, 0}, 6.0f, 2.0f, 1.5f, 2.0f, kGrey, {0.9f, 0.9f, 0.9f, 1});
                  },
                  0.0f},
        SolidCase{"Limb",
                  [](eng::MeshBuilder& b) {
                      b.Limb({0, 0, 0}, {0, 2, 0}, 0.5f, kGrey);
                  },
                  0.5f},
        SolidCase{"SlantedLimb",
                  [](eng::MeshBuilder& b) {
                      // A 0.2 by 0.2 cross-section times the length from (0,0,0) to (1,1,1), the
                      // square root of 3.
                      b.Limb({0, 0, 0}, {1, 1, 1}, 0.2f, kGrey);
                  },
                  0.04f * std::sqrt(3.0f)}),
    [](const ::testing::TestParamInfo<SolidCase>& info) { return std::string(info.param.name); });

TEST(MeshBuilder, PlacementStackMovesSolidsAndBuildStartsAfresh) {
    eng::MeshBuilder b;
    b.Push(glm::translate(glm::mat4(1.0f), glm::vec3(10, 0, 0)));
    // The later push applies first: the box reaches 0.5 from its centre, is doubled to 1 and then
    // moved by 10, so x runs from 9 to 11. The box added after the pops supplies the -0.5 at the
    // other end.
    b.Push(glm::scale(glm::mat4(1.0f), glm::vec3(2.0f)));
    b.Box({0, 0, 0}, {1, 1, 1}, kGrey);
    b.Pop();
    b.Pop();
    b.Pop();  // one too many is harmless
    b.Box({0, 0, 0}, {1, 1, 1}, kGrey);
    eng::Mesh mesh = b.Build();
    EXPECT_EQ(mesh.BoundsMin(), glm::vec3(-0.5f, -1.0f, -1.0f));
    EXPECT_EQ(mesh.BoundsMax(), glm::vec3(11.0f, 1.0f, 1.0f));
    EXPECT_EQ(b.VertexCount(), 0u);
    // Degenerate faces are dropped rather than given a made-up normal.
    b.Triangle({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, kGrey);
    EXPECT_TRUE(b.Build().Empty());
}

TEST(Mesh, CopiesAreNewMeshesAndEditsShowThroughTheVersionAndBounds) {
    eng::MeshBuilder b;
    b.Box({0, 0, 0}, {1, 1, 1}, kGrey);
    eng::Mesh a = b.Build();
    const eng::Mesh copy = a;
    EXPECT_NE(copy.Id(), a.Id());
    EXPECT_EQ(copy.BoundsMax(), glm::vec3(0.5f));
    const uint32_t before = a.Version();
    for (auto& p : a.positions) {
        p *= 2.0f;
    }
    // The positions are edited directly, so the mesh has to be told; the version and the bounds
    // are expected to follow.
    a.MarkChanged();
    EXPECT_NE(a.Version(), before);
    EXPECT_EQ(a.BoundsMax(), glm::vec3(1.0f));
    const uint64_t id = a.Id();
    b.Box({0, 0, 0}, {4, 4, 4}, kGrey);
    // Refills the same mesh: the id stays, while the bounds become those of the new box, half of
    // 4.
    b.BuildInto(a);
    EXPECT_EQ(a.Id(), id);
    EXPECT_EQ(a.BoundsMax(), glm::vec3(2.0f));
    // This index is one past the last position, and it also leaves the index count no longer a
    // multiple of three.
    a.indices.push_back(static_cast<uint32_t>(a.positions.size()));
    EXPECT_FALSE(a.IsValid());
}

}  // namespace
