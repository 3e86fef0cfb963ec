/*
 * Describes map 0 as plain data: three ships, the zones planned around them, then water, ground,
 * sale yard, props, truck routes and camera limits. Layout keeps the three blueprints at hand
 * because the sale yard is measured from them too: their float depths set the heights at which
 * ships wait and are tested, and their lengths set the berth's width. Ground patches are added
 * from the bottom layer up, and the sale yard lies on the +x side of the zones.
 */
#include "content/yard/YardMap0.hpp"

#include "content/yard/ShipTemplateBuilder.hpp"
#include "content/yard/YardZonePlanner.hpp"
#include "game/sale/ShipComController.hpp"

#include <algorithm>

namespace qf {

namespace {

const glm::vec3 kWhite{0.96f, 0.96f, 0.94f};
const glm::vec3 kRed{0.84f, 0.18f, 0.16f};
const glm::vec3 kBlue{0.20f, 0.55f, 0.90f};
const glm::vec3 kOrange{0.97f, 0.50f, 0.10f};

ShipBlueprint Trawler() {
    ShipBlueprint s;
    s.name = "Trawler";
    s.length = 9.0f;
    s.beam = 3.0f;
    s.height = 2.4f;
    s.partCounts = {4, 2, 6, 6, 4, 2};
    using D = DecorShape;
    s.decor = {{"Wheelhouse", {0.0f, 0.0f, -1.2f}, {1.8f, 1.4f, 2.0f}, kWhite, D::Cabin},
               {"Funnel", {0.0f, 0.0f, -2.8f}, {0.7f, 1.5f, 0.7f}, kRed, D::Funnel},
               {"Mast", {0.0f, 0.0f, 1.6f}, {1.4f, 2.8f, 0.18f}, kBlue, D::Mast}};
    return s;
}

ShipBlueprint Ferry() {
    ShipBlueprint s;
    s.name = "Ferry";
    s.length = 11.0f;
    s.beam = 3.6f;
    s.height = 2.8f;
    s.partCounts = {4, 4, 8, 8, 4, 2};
    using D = DecorShape;
    // Decor heights stack: the upper cabin starts at 1.2, the lower one's height, and the funnel
    // at 1.2 + 1.0 = 2.2. The lifeboat also rests at 1.2, ahead of the upper cabin, so changing a
    // cabin's height means moving what stands on it.
    s.decor = {{"LowerCabin", {0.0f, 0.0f, -0.6f}, {3.0f, 1.2f, 6.0f}, kWhite, D::Cabin},
               {"UpperCabin", {0.0f, 1.2f, -1.2f}, {2.4f, 1.0f, 3.4f}, kWhite, D::Cabin},
               {"Funnel", {0.0f, 2.2f, -2.2f}, {0.9f, 1.3f, 0.9f}, kRed, D::Funnel},
               {"Lifeboat", {1.1f, 1.2f, 1.6f}, {0.6f, 0.45f, 1.5f}, kOrange, D::Boat}};
    return s;
}

ShipBlueprint CargoShip() {
    ShipBlueprint s;
    s.name = "CargoShip";
    s.length = 13.0f;
    s.beam = 4.0f;
    s.height = 3.0f;
    s.partCounts = {6, 4, 10, 10, 6, 2};
    using D = DecorShape;
    // The funnel's 2.4 is the bridge's height, so it stands on the bridge roof.
    s.decor = {{"Bridge", {0.0f, 0.0f, -4.3f}, {3.4f, 2.4f, 2.0f}, kWhite, D::Cabin},
               {"Funnel", {0.0f, 2.4f, -4.5f}, {0.9f, 1.3f, 0.9f}, kRed, D::Funnel},
               {"Containers", {0.0f, 0.0f, 0.6f}, {3.2f, 1.4f, 5.6f}, kBlue, D::Containers},
               {"DeckCrane", {0.0f, 0.0f, 4.4f}, {0.5f, 2.6f, 2.4f}, kOrange, D::DeckCrane}};
    return s;
}

}  // namespace

YardLayout YardMap0::Layout() {
    YardLayout y;
    y.map = 0;
    y.name = "Harbour yard";
    const YardPalette& p = y.palette;
    ShipBlueprint ships[3] = {Trawler(), Ferry(), CargoShip()};
    for (int z = 0; z < 3; ++z) {
        // A ship's index is its zone's index. The spacing of 18 is repeated for the waiting points
        // and gates below, and the three must agree for a ship to go straight out from its
        // slipway.
        y.zones[static_cast<size_t>(z)] =
            YardZonePlanner::Plan({18.0f * static_cast<float>(z), 0.0f, 0.0f}, ships[z]);
    }

    // The deep water overlaps the paler patch and so comes second. Both stay at or beyond z 8, the
    // quay's edge, which the camera code takes as the shore.
    y.water = {{-60.0f, 8.0f, 130.0f, 80.0f, p.water}, {-60.0f, 30.0f, 130.0f, 80.0f, p.waterDeep}};
    // Order matters from here on: the road covers the quay, its line covers the road, and the
    // zones' ground and the sale ground come after them.
    y.ground.push_back({-14.0f, -26.0f, 76.0f, 8.0f, p.quay});
    y.ground.push_back({-14.0f, -25.0f, 76.0f, -21.0f, p.road});
    y.ground.push_back({-14.0f, -23.1f, 76.0f, -22.9f, p.roadLine});
    for (const ZoneLayout& zone : y.zones) {
        YardZonePlanner::AddZoneGround(zone, p, y.ground);
    }

    SaleYardLayout& sale = y.saleYard;
    sale.ground = {52.0f, -20.0f, 76.0f, 8.0f, p.saleGround};
    y.ground.push_back(sale.ground);
    for (int z = 0; z < 3; ++z) {
        // Each ship waits at its own float depth plus kShipSink, so sinking by kShipSink at the
        // gate leaves it floating at minus its float depth.
        const float x = 18.0f * static_cast<float>(z);
        // Raised on its launch platform by what it sinks with it at the gate.
        sale.waitingPoints[static_cast<size_t>(z)] = {
            x, ShipComController::kShipSink - ShipTemplateBuilder::FloatDepth(ships[z]), 15.0f};
        sale.gates[static_cast<size_t>(z)] = {x, 0.0f, 23.5f};
    }
    sale.gateWidth = 7.0f;
    // One place serves all three ships, and its height comes from the middle one, the Ferry. Its z
    // of 31 is also the channel's row, 7.5 beyond the gates.
    sale.testPlace = {64.0f, -ShipTemplateBuilder::FloatDepth(ships[1]), 31.0f};
    // The longest hull decides: 13 * 0.5 + 1.3 = 7.8, which puts the jetties at x 56.2 and 71.8.
    sale.berthHalfWidth =
        std::max({ships[0].length, ships[1].length, ships[2].length}) * 0.5f + 1.3f;
    const float jetty = sale.berthHalfWidth;
    sale.testerPlace = {64.0f + jetty + 0.2f, 0.0f, 29.0f};
    // Turns the tester at x 72 to face -x, back towards the ship.
    sale.testerYaw = -90.0f;
    sale.saleHouse = {64.0f, 0.0f, -7.0f};
    sale.sailRoute = {{64.0f, 0.0f, 44.0f}, {84.0f, 0.0f, 58.0f}, {130.0f, 0.0f, 78.0f}};
    // The buyer walks out along the far jetty's pier (the walk's length sets the sale's pace).
    sale.customerPath = {{64.0f - jetty, 0.0f, 1.0f}, {64.0f - jetty, 0.0f, 29.5f}};
    // A strip 1.2 wide, centred on the buyer's path at x 56.2. It starts at z 7.5, under the
    // quay's edge at 8, so no gap shows.
    sale.piers = {{63.4f - jetty, 7.5f, 64.6f - jetty, 24.0f, {0.74f, 0.58f, 0.40f}}};
    sale.pushBoatSide = 1.0f;

    using K = PropPlacement::Kind;
    y.props = {{K::GantryCrane, {72.0f, 0.0f, 5.5f}, 0.0f, p.crane},
               {K::Truck, {-9.0f, 0.0f, -18.0f}, 90.0f, p.truck},
               {K::Truck, {68.0f, 0.0f, -16.0f}, -90.0f, {0.90f, 0.25f, 0.20f}},
               {K::Containers, {-9.0f, 0.0f, -8.0f}, 0.0f, {0.84f, 0.18f, 0.16f}},
               {K::Containers, {-9.0f, 0.0f, -1.0f}, 0.0f, {0.20f, 0.55f, 0.90f}},
               {K::Containers, {58.0f, 0.0f, -15.0f}, 90.0f, {0.30f, 0.70f, 0.35f}}};
    // Runs from x -12 to 72.5, just inside the quay's edge.
    for (int i = 0; i < 14; ++i) {
        y.props.push_back({K::Bollard,
                           {-12.0f + 6.5f * static_cast<float>(i), 0.0f, 7.4f},
                           0.0f,
                           {0.25f, 0.25f, 0.28f}});
    }
    for (int i = 0; i < 6; ++i) {
        y.props.push_back({K::Lamp,
                           {-4.0f + 13.0f * static_cast<float>(i), 0.0f, -20.0f},
                           0.0f,
                           {0.85f, 0.85f, 0.80f}});
    }

    // Trucks on the quay road and the side lanes, off the slipways and the sale yard.
    y.passingTrucks = {
        {{{{-12.6f, 0.0f, 6.0f}, {-12.6f, 0.0f, -12.0f}, {-12.6f, 0.0f, -34.0f}},
          0.0f,
          {0.90f, 0.25f, 0.20f}},
         {{{-22.0f, 0.0f, -22.0f}, {18.0f, 0.0f, -22.0f}}, 90.0f, p.truck},
         {{{86.0f, 0.0f, -24.0f}, {38.0f, 0.0f, -24.0f}}, -90.0f, {0.98f, 0.80f, 0.10f}},
         {{{26.0f, 0.0f, -22.0f}, {74.0f, 0.0f, -22.0f}}, 90.0f, {0.30f, 0.70f, 0.35f}}}};
    // Two lanes 1.8 apart, between the last zone and the sale ground that starts at x 52. Yaw 180
    // faces -z and 0 faces +z, matching each route's direction.
    y.crossingTrucks = {
        {{{{49.0f, 0.0f, 6.0f}, {49.0f, 0.0f, -36.0f}}, 180.0f, p.truck},
         {{{50.8f, 0.0f, -36.0f}, {50.8f, 0.0f, 6.0f}}, 0.0f, {0.90f, 0.25f, 0.20f}}}};

    y.cameraEuler = {50.0f, 35.0f, 0.0f};
    y.cameraDistance = 40.0f;
    // The quay's back corner, so the bounds begin where the paving does.
    y.cameraBoundsMin = {-14.0f, 0.0f, -26.0f};
    // Far enough over the water that the test place, and its bar over the ship, can be brought
    // to the middle of the screen, clear of the money and level panels.
    y.cameraBoundsMax = {76.0f, 0.0f, 50.0f};
    return y;
}

}  // namespace qf
