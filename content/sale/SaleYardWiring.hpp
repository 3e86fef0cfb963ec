#pragma once

namespace eng {
class Engine;
}

namespace qf {

class GameManager;
class SaleManager;

// Connects the sale yard to the parts of the yard beside it: the launches and finished ships of
// the construction side, and the test offers of the advertisement boosters.
class SaleYardWiring {
public:
    static void Wire(eng::Engine& engine, GameManager* game, SaleManager* sale);
};

}  // namespace qf
