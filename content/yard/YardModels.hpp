#pragma once
#include "content/yard/YardLayout.hpp"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace eng {
class Mesh;
class MeshBuilder;
}  // namespace eng

namespace qf {

// The yard's procedural models, each built once and shared: workshops in their looks, cranes,
// trucks, containers and the small things that stand about the quay.
class YardModels {
public:
    // A zone's workshop in its looks from plainest to grandest (shed, workshop, hall).
    static std::vector<std::shared_ptr<eng::Mesh>> WorkshopLooks(const YardPalette& palette);
    static std::shared_ptr<eng::Mesh> GantryCrane(glm::vec3 color);
    static std::shared_ptr<eng::Mesh> Truck(glm::vec3 color);
    static std::shared_ptr<eng::Mesh> Containers(glm::vec3 color);
    static std::shared_ptr<eng::Mesh> Bollard();
    static std::shared_ptr<eng::Mesh> Tree(glm::vec3 color);
    static std::shared_ptr<eng::Mesh> Lamp();
    static std::shared_ptr<eng::Mesh> SaleHouse(const YardPalette& palette);
    // The zone crane's parts: the base on its rails, the tower, the slewing jib, the trolley,
    // the hook and the rope (scaled on y from the trolley).
    static std::shared_ptr<eng::Mesh> CraneBase(glm::vec3 color, float height = 7.5f);
    static std::shared_ptr<eng::Mesh> CraneJib(glm::vec3 color);
    static std::shared_ptr<eng::Mesh> CraneTrolley();
    static std::shared_ptr<eng::Mesh> CraneHook();
    // The rope hangs `length` down from its top and is scaled on y as the hook moves.
    static std::shared_ptr<eng::Mesh> CraneRope(float length);
    static std::shared_ptr<eng::Mesh> Rails(float length);
    // A locked zone's fence around its slipway, and the padlock sign.
    static std::shared_ptr<eng::Mesh> Fence(float width, float depth);
    static std::shared_ptr<eng::Mesh> Padlock();
    static std::shared_ptr<eng::Mesh> Crates();
    static std::shared_ptr<eng::Mesh> Buoy();
    // Everything of a map's yard that never moves or changes, in one mesh: water, quay, roads,
    // slipways, rails, the props standing about and the sale yard's piers and buoys.
    static std::shared_ptr<eng::Mesh> Scenery(const YardLayout& layout);

    // A water rectangle's surface at a height, in facets of a few shades.
    static void DrawWater(eng::MeshBuilder& b, const GroundRect& r, float top);
    static constexpr float kWaterCell = 5.0f;

    // The same models drawn into a builder at its current placement.
    static void DrawGantryCrane(eng::MeshBuilder& b, glm::vec3 color);
    static void DrawTruck(eng::MeshBuilder& b, glm::vec3 color);
    static void DrawContainers(eng::MeshBuilder& b, glm::vec3 color);
    static void DrawBollard(eng::MeshBuilder& b);
    static void DrawTree(eng::MeshBuilder& b, glm::vec3 color);
    static void DrawLamp(eng::MeshBuilder& b);
    static void DrawSaleHouse(eng::MeshBuilder& b, const YardPalette& palette);
    static void DrawRails(eng::MeshBuilder& b, float length);
    static void DrawFence(eng::MeshBuilder& b, float width, float depth);
    static void DrawPadlock(eng::MeshBuilder& b);
    static void DrawCrates(eng::MeshBuilder& b);
    static void DrawBuoy(eng::MeshBuilder& b);
    // A flat patch of ground or water with its top at `top`.
    static void DrawPatch(eng::MeshBuilder& b, const GroundRect& rect, float top, float thickness);
};

}  // namespace qf
