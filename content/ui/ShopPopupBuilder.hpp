#pragma once

namespace eng {
class Engine;
class Transform;
}  // namespace eng

namespace qf {
class CompanyManager;
struct GameState;
}  // namespace qf

namespace content {

// The Shop tab: the company card with its shares and the sell button, how the sale works
// (until the first one), the rows of the Shop's upgrades, and the sale's confirmation.
class ShopPopupBuilder {
public:
    // Fills the Shop's menu frame (body).
    // The height the Shop's body takes: the card, the explanation and every row.
    static float ContentHeight();
    static qf::CompanyManager* Build(eng::Engine& engine, eng::Transform* canvas,
                                     eng::Transform* body, qf::GameState& state);
    // The sale's confirmation over everything built before it (the bottom menu too).
    static void BuildConfirm(eng::Engine& engine, eng::Transform* canvas,
                             qf::CompanyManager* company);
};

}  // namespace content
