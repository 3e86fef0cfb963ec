#pragma once

namespace eng {
class Engine;
class GameObject;
class Transform;
}  // namespace eng

namespace qf {
class GameUIManager;
struct YardLayout;
}  // namespace qf

namespace content {

// The map list of the bottom menu: its scrolling cards (each map's picture drawn from its own
// yard, name, income, unlock, wait bar with clock and watch button, open button, and a
// coming-soon card), and the MapManager that runs them.
class MapPopupBuilder {
public:
    static constexpr float kCardWidth = 940.0f;
    static constexpr float kCardHeight = 430.0f;

    static void Build(eng::Engine& engine, eng::Transform* canvas, eng::GameObject* handlers,
                      qf::GameUIManager* ui);
    // A small top view of a yard: water, quay, slipways, hulls, workshops, cranes and the sale
    // yard, in the yard's own colours, filling a rectangle of the given size.
    static void DrawYardPicture(eng::Engine& engine, eng::Transform* parent,
                                const qf::YardLayout& layout, float width, float height);
};

}  // namespace content
