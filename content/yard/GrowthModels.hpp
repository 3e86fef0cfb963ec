#pragma once
#include "content/yard/YardLayout.hpp"

#include <memory>

namespace eng {
class Mesh;
}

namespace qf {

// The things a yard gains as it grows, each one shared mesh so a stage costs one draw: stock
// piles, floodlights, a workshop annex, bunting, a moored workboat; along the quay, pennants,
// sailing boats and a lighthouse.
class GrowthModels {
public:
    // Steel plates and a timber stack beside a workshop.
    static std::shared_ptr<eng::Mesh> Stock(const YardPalette& palette);
    // A floodlight mast over the slipway's head.
    static std::shared_ptr<eng::Mesh> Floodlight();
    // Barrels and crated parts, piled higher.
    static std::shared_ptr<eng::Mesh> MoreStock(const YardPalette& palette);
    // A two-storey office annex with its sign, built on to the workshop's side.
    static std::shared_ptr<eng::Mesh> Annex(const YardPalette& palette);
    // A string of pennants over the workers' way and a tall flag behind the workshop.
    static std::shared_ptr<eng::Mesh> Bunting(const YardPalette& palette);
    // The zone's own workboat, afloat.
    static std::shared_ptr<eng::Mesh> Workboat(const YardPalette& palette);
    // Pennants on poles along the quay's edge, from x0 to x1 (at z = 0 of the object).
    static std::shared_ptr<eng::Mesh> QuayPennants(const YardPalette& palette, float x0, float x1);
    // Two sailing boats moored side by side.
    static std::shared_ptr<eng::Mesh> SailingBoats();
    // A striped lighthouse on its rock.
    static std::shared_ptr<eng::Mesh> Lighthouse();
};

}  // namespace qf
