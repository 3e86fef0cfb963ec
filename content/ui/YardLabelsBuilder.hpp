#pragma once

namespace eng {
class Engine;
class Transform;
}  // namespace eng

namespace content {

struct HudWorld;

// The name and price plates over the yard: the sale house's name, each padlock's price and
// "Hire" over a vacant captain's sign. Built first on the HUD, so its panels cover them.
class YardLabelsBuilder {
public:
    static void Build(eng::Engine& e, eng::Transform* root, const HudWorld& world);
};

}  // namespace content
