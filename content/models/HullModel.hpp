#pragma once
#include "content/models/ModelColors.hpp"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <vector>

namespace eng {
class Mesh;
class MeshBuilder;
}  // namespace eng

namespace qf {

// The shape of a ship hull: a cross-section (narrow at the keel, full at the deck) lofted from
// a flat transom at the stern (-z) to a pointed bow (+z), with the deck rising towards the bow.
struct HullShape {
    float length = 10.0f;
    float beam = 3.2f;
    float height = 2.6f;      // keel to deck amidships
    float waterline = 0.45f;  // where the low (red) skin meets the high (white) one, of the height
    float bowLength = 0.32f;  // the tapering part, of the length
    float sheer = 0.12f;      // the deck's rise at the bow, of the height
    float keelWidth = 0.35f;  // the keel's width, of the beam
    float deckThickness = 0.15f;
    int stations = 12;  // cross-sections along the length
    // 0: a flat transom at the full beam; 1: the stern rounds off in plan to a small transom.
    float sternRound = 0.0f;
    glm::vec4 lowColor = ModelColors::kHullRed;
    glm::vec4 highColor = ModelColors::kHullWhite;
    glm::vec4 deckColor = ModelColors::kDeck;
};

// One piece of a hull: its mesh is centred on the piece, which sits at `position` in the
// hull's frame (so a piece can pop in by scaling about its own middle).
struct HullPiece {
    std::shared_ptr<eng::Mesh> mesh;
    glm::vec3 position{0.0f};
};

// Lofted ship hulls cut into the pieces a hull is built from: the low and the high skin and
// the deck, each split along the length, stern first. Skins are shells with an inside of
// their own (drawn with back faces culled), so a half-built hull shows its inside.
class HullModel {
public:
    static std::vector<HullPiece> LowParts(const HullShape& shape, int count);
    static std::vector<HullPiece> HighParts(const HullShape& shape, int count);
    static std::vector<HullPiece> DeckParts(const HullShape& shape, int count);
    // The same skins and deck cut along the length and down the centre line as well: pieces go
    // near side (-x), far side (+x) in turn from the stern; an odd last piece spans both sides.
    // kind: 0 low skin, 1 high skin, 2 deck.
    static std::vector<HullPiece> SideParts(const HullShape& shape, int kind, int count);
    // The finished hull in one mesh, keel centre at the origin.
    static std::shared_ptr<eng::Mesh> Whole(const HullShape& shape);

    // Half the width at z (stern -length/2 .. bow +length/2) and height y above the keel.
    static float HalfBeam(const HullShape& shape, float z, float y);
    static float DeckHeight(const HullShape& shape, float z);
    // The keel's height at z: it sweeps up under the bow.
    static float KeelHeight(const HullShape& shape, float z);

private:
    enum class Band { Low, High };
    // side -1 or +1 draws that half alone, 0 both.
    static void DrawSkin(const HullShape& shape, Band band, int firstStation, int lastStation,
                         eng::MeshBuilder& b, float side = 0.0f);
    static void DrawDeck(const HullShape& shape, int firstStation, int lastStation,
                         eng::MeshBuilder& b, float side = 0.0f);
    static HullPiece Piece(const HullShape& shape, int kind, int first, int last, float side,
                           const std::string& key);
    static std::vector<HullPiece> Split(const HullShape& shape, int count, int kind);
};

}  // namespace qf
