#pragma once
#include "game/core/economy/quayForge_Ecotable.hpp"

#include <memory>

namespace eng {
class Engine;
}

namespace qf {
class DataManager;
struct GameState;
class GameManager;
class GameUIManager;
}  // namespace qf

namespace content {

// The yard's scene-wide managers, as the layout builder wires them to the yard's objects.
struct YardManagers {
    qf::GameState* state = nullptr;  // owned by the yard's YardState object
    qf::DataManager* dataManager = nullptr;
    qf::GameUIManager* gameUIManager = nullptr;
    qf::GameManager* gameManager = nullptr;
};

// Scene map + 1: the yard of that map. Loads the economy table first; a malformed table stops
// the load with the loader's message (logged, then thrown).
void BuildYardScene(eng::Engine& engine, int map);

// Creates the managers in their start-up order (StartOrder), DataManager first so its
// singleton and lists exist when the others are created.
YardManagers BuildYardManagers(eng::Engine& engine,
                               std::shared_ptr<const qf::quayForge_Ecotable> table);

// Hands the save code what it reads from the running yard beyond the state: each hull's
// progress and the level bar's fill (either manager may be absent).
void WireSaveSources(qf::DataManager& data, qf::GameManager* game, qf::GameUIManager* ui);

// Where the yard of `map` is laid out: zones, hull slots, waypoints, docks, cranes, trucks, the
// sale yard and the HUD, attached to the managers. Yard content only, never manager logic.
void BuildYardLayout(eng::Engine& engine, int map, const YardManagers& managers);

}  // namespace content
