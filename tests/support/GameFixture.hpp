#pragma once
#include "tests/support/HeadlessFixture.hpp"

#include <glm/vec4.hpp>

namespace eng {
class Transform;
}

namespace qf {
class DataManager;
struct GameState;
class GameManager;
class GameUIManager;
class ShipController;
class quayForge_Ecotable;
}  // namespace qf

namespace qf::test {

// A headless engine running one of the game's yards: its managers reached through their
// instances, and, for fixtures that build a small yard of their own, those managers made in
// their start-up order.
class GameFixture : public eng::test::HeadlessFixture {
protected:
    struct Managers {
        GameState* state = nullptr;
        DataManager* data = nullptr;
        GameUIManager* ui = nullptr;
        GameManager* game = nullptr;
    };
    // The data, UI and game managers in their start-up order over a copy of `table`, with the
    // pooled flying coin (its icon tinted `coinColour`) and tap effect under `effects`, the
    // worker template and the workers' panel.
    static Managers BuildManagers(eng::Engine& e, const quayForge_Ecotable& table,
                                  eng::Transform* effects, glm::vec4 coinColour = glm::vec4(1.0f));

    GameManager* Game() const;
    GameUIManager* Ui() const;
    DataManager* Data() const;
    ShipController* Ship(int zone) const;
    // Workers of a zone (0..2) now in the yard.
    int Workers(int zone) const;
};

}  // namespace qf::test
