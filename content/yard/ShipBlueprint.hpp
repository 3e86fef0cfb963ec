#pragma once
#include <glm/vec3.hpp>

#include <array>
#include <string>
#include <vector>

namespace qf {

// The kinds of hull part, in the order a hull is built.
enum class HullPartKind { DeckLow, DeckHigh, HullLow, HullHigh, ShipDeck, Rest };

// What a decor piece is, which decides how it is drawn.
enum class DecorShape { Block, Cabin, Funnel, Mast, DeckCrane, Boat, Containers, Tanks, Fenders };

// One decor piece as it sits on the finished ship (delivered by the crane, in list order): x and
// z in the ship's frame, y the height of its base above the deck there; size is its box.
struct DecorPiecePlan {
    std::string name;
    glm::vec3 position{0.0f};
    glm::vec3 size{1.0f};
    glm::vec3 color{1.0f};
    DecorShape shape = DecorShape::Block;
};

// The authored description of one zone's hull: its size, how many parts of each kind, its colours
// and decor. ShipTemplateBuilder turns it into the part objects and the workers' waypoints.
struct ShipBlueprint {
    std::string name;
    float length = 10.0f;  // along z, the bow at +z
    float beam = 3.2f;     // along x
    float height = 2.6f;   // keel to ship deck
    // Parts per kind, in HullPartKind order: wooden deck low and high, hull low and high, ship
    // deck, the rest (bow, stern, rails).
    std::array<int, 6> partCounts{4, 2, 6, 6, 4, 2};
    glm::vec3 lowerHullColor{0.84f, 0.18f, 0.16f};
    glm::vec3 upperHullColor{0.96f, 0.96f, 0.94f};
    glm::vec3 timberColor{0.72f, 0.52f, 0.32f};
    glm::vec3 deckColor{0.55f, 0.58f, 0.62f};
    glm::vec3 trimColor{0.16f, 0.32f, 0.62f};
    std::vector<DecorPiecePlan> decor;
    // The hull stands this high on its keel blocks on the slipway.
    static constexpr float kCradleHeight = 0.5f;
    // How high above the dock the crane's hook takes a transport copy by its slings.
    float slingHeight = 3.5f;
    // Where the zone's workers leave their workshop, in the ship's own frame.
    glm::vec3 workshopDoor{0.0f, 0.0f, -9.0f};

    int PartCount() const {
        int n = 0;
        for (int c : partCounts) {
            n += c;
        }
        return n;
    }
};

}  // namespace qf
