#pragma once
#include "engine/gfx/Mesh.hpp"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace eng {

// Builds flat-shaded low-poly meshes from simple solids, each face with its own normal and colour.
// Solids are placed through a transform stack; +Y is up and the front of a model faces +Z.
// Faces wind so that (b - a) x (c - a) points outwards (counter-clockwise seen from outside in
// right-handed terms).
class MeshBuilder {
public:
    MeshBuilder();

    // Multiplies the current placement by `m` until the matching Pop.
    void Push(const glm::mat4& m);
    void Pop();
    const glm::mat4& Current() const { return stack.back(); }

    // Points are local to the current placement.
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color);
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color);
    // A convex polygon, counter-clockwise seen from the side it faces.
    void Polygon(const std::vector<glm::vec3>& points, glm::vec4 color);

    void Box(glm::vec3 center, glm::vec3 size, glm::vec4 color);
    // A box with its edges and corners cut off by `bevel` (a softer, toy-like block).
    void BevelledBox(glm::vec3 center, glm::vec3 size, float bevel, glm::vec4 color);
    // A box whose top face (size topXZ) is smaller or larger than its bottom face (bottomXZ).
    void TaperedBox(glm::vec3 bottomCenter, glm::vec2 bottomXZ, glm::vec2 topXZ, float height,
                    glm::vec4 color);
    // Upright prism along +Y from its base centre; `sides` >= 3.
    void Cylinder(glm::vec3 baseCenter, float radius, float height, int sides, glm::vec4 color);
    void Cone(glm::vec3 baseCenter, float radius, float height, int sides, glm::vec4 color);
    // A subdivided icosahedron: detail 0 has 20 faces, 1 has 80.
    void Sphere(glm::vec3 center, float radius, int detail, glm::vec4 color);
    // A ship hull along +Z from its keel centre: straight sides, a pointed bow of `bowLength`,
    // a keel narrower than the deck, and a deck of its own colour.
    void Hull(glm::vec3 keelCenter, float length, float width, float height, float bowLength,
              glm::vec4 color, glm::vec4 deckColor);
    // A square-section bar from `from` to `to` (arms, legs, posts, crane booms).
    void Limb(glm::vec3 from, glm::vec3 to, float thickness, glm::vec4 color);

    size_t VertexCount() const { return mesh.positions.size(); }
    // Hands over what was built (bumping the mesh version) and starts empty again.
    Mesh Build();
    // Replaces the contents of `target` in place, keeping its id so cached uploads are refreshed.
    void BuildInto(Mesh& target);

private:
    glm::vec3 Place(glm::vec3 p) const;
    void Face(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color);

    std::vector<glm::mat4> stack;
    Mesh mesh;
};

}  // namespace eng
