/*
 * Describes map 1 as plain data, built in the same order as map 0 but with its own palette and
 * ships, and with the sale yard on the -x side of the zones. That turns the sale side round: ships
 * travel the channel towards -x, the tester stands at the berth's -x end and the buyer comes along
 * the +x jetty. The palette is changed first because the patches and props copy their colours from
 * it, and the blueprints are read again for the float depths and the berth's width.
 */
#include "content/yard/YardMap1.hpp"

#include "content/yard/ShipTemplateBuilder.hpp"
#include "content/yard/YardZonePlanner.hpp"
#include "game/sale/ShipComController.hpp"

#include <algorithm>

namespace qf {

namespace {

const glm::vec3 kCrimson{0.78f, 0.12f, 0.18f};
const glm::vec3 kCream{0.98f, 0.95f, 0.86f};
const glm::vec3 kTeal{0.05f, 0.50f, 0.55f};
const glm::vec3 kYellow{0.98f, 0.80f, 0.10f};
const glm::vec3 kOrange{0.98f, 0.55f, 0.12f};
const glm::vec3 kBlack{0.15f, 0.15f, 0.17f};

// Sets the hull and trim colours but not the deck's, which keeps the blueprint's default.
ShipBlueprint Tug() {
    ShipBlueprint s;
    s.name = "Tug";
    s.length = 9.0f;
    s.beam = 3.4f;
    s.height = 2.5f;
    s.partCounts = {4, 2, 6, 6, 4, 3};
    s.lowerHullColor = kCrimson;
    s.upperHullColor = kCream;
    s.trimColor = kTeal;
    using D = DecorShape;
    s.decor = {{"Wheelhouse", {0.0f, 0.0f, -0.4f}, {2.2f, 1.6f, 2.4f}, kCream, D::Cabin},
               {"Funnel", {0.0f, 0.0f, -2.3f}, {0.9f, 1.4f, 0.9f}, kYellow, D::Funnel},
               {"Fenders", {0.0f, 0.0f, 2.4f}, {1.8f, 0.5f, 0.7f}, kBlack, D::Fenders}};
    return s;
}

ShipBlueprint Yacht() {
    ShipBlueprint s;
    s.name = "Yacht";
    s.length = 12.0f;
    s.beam = 3.6f;
    s.height = 2.8f;
    s.partCounts = {4, 2, 8, 8, 6, 4};
    s.lowerHullColor = kCrimson;
    s.upperHullColor = {1.0f, 1.0f, 1.0f};
    s.trimColor = kTeal;
    s.deckColor = {0.80f, 0.62f, 0.40f};
    using D = DecorShape;
    // The flybridge and funnel both start at 1.4, the saloon's height, with the funnel behind the
    // flybridge. The radar starts at 1.4 + 0.8 = 2.2, on top of the flybridge. A change to the
    // saloon's height has to be carried through all three.
    s.decor = {{"Saloon", {0.0f, 0.0f, -1.2f}, {2.8f, 1.4f, 5.5f}, {1.0f, 1.0f, 1.0f}, D::Cabin},
               {"Flybridge", {0.0f, 1.4f, -0.6f}, {2.0f, 0.8f, 2.8f}, kTeal, D::Cabin},
               {"Funnel", {0.0f, 1.4f, -3.1f}, {0.7f, 0.9f, 0.7f}, kTeal, D::Funnel},
               {"Radar", {0.0f, 2.2f, -1.2f}, {0.8f, 1.2f, 0.2f}, {0.9f, 0.9f, 0.9f}, D::Mast},
               {"Tender", {0.0f, 0.0f, -4.4f}, {1.2f, 0.5f, 1.4f}, kOrange, D::Boat}};
    return s;
}

ShipBlueprint Tanker() {
    ShipBlueprint s;
    s.name = "Tanker";
    s.length = 14.0f;
    s.beam = 4.2f;
    s.height = 3.0f;
    s.partCounts = {6, 4, 10, 10, 6, 4};
    s.lowerHullColor = kCrimson;
    s.upperHullColor = kCream;
    s.trimColor = kTeal;
    s.deckColor = {0.40f, 0.55f, 0.45f};
    using D = DecorShape;
    // The tanks are shifted to x -0.3 to leave room for the pipes: they end at -0.3 + 1.3 = 1.0
    // and the pipes begin at 1.5 - 0.2 = 1.3. The funnel's 2.6 is the bridge's height.
    s.decor = {{"Bridge", {0.0f, 0.0f, -5.0f}, {3.6f, 2.6f, 2.2f}, kCream, D::Cabin},
               {"Pipes", {1.5f, 0.0f, 1.0f}, {0.4f, 0.4f, 8.0f}, kYellow, D::Block},
               {"Tanks", {-0.3f, 0.0f, 1.0f}, {2.6f, 1.2f, 7.0f}, kCream, D::Tanks},
               {"Funnel", {0.0f, 2.6f, -5.3f}, {1.0f, 1.4f, 1.0f}, kTeal, D::Funnel},
               {"Mast", {0.0f, 0.0f, 5.2f}, {1.2f, 2.8f, 0.25f}, kYellow, D::Mast}};
    return s;
}

}  // namespace

YardLayout YardMap1::Layout() {
    YardLayout y;
    y.map = 1;
    y.name = "River yard";
    // A reference into the layout, so these changes also reach whoever reads the palette later.
    // They must stay above the first use of p, since a patch keeps the colour it was given.
    // Colours not set here, such as crane and truck, keep their defaults.
    YardPalette& p = y.palette;
    p.water = {0.10f, 0.68f, 0.78f};
    p.waterDeep = {0.06f, 0.52f, 0.66f};
    // A river yard of slate paving and timber-pale slipways, set apart from map 0's sand.
    p.quay = {0.52f, 0.58f, 0.64f};
    p.slipway = {0.80f, 0.74f, 0.62f};
    p.road = {0.27f, 0.29f, 0.34f};
    p.workshopWall = {0.80f, 0.42f, 0.30f};
    p.workshopRoof = {0.28f, 0.30f, 0.34f};
    p.workerSuit = {0.95f, 0.45f, 0.10f};
    p.saleGround = {0.42f, 0.74f, 0.38f};

    ShipBlueprint ships[3] = {Tug(), Yacht(), Tanker()};
    for (int z = 0; z < 3; ++z) {
        // Zones stand 20 apart here, and the waiting points and gates below repeat that number, so
        // change them together.
        y.zones[static_cast<size_t>(z)] =
            YardZonePlanner::Plan({20.0f * static_cast<float>(z), 0.0f, -1.0f}, ships[z]);
    }

    // Here the deep water is a band from z 24 to 34 with paler water on both sides. It holds the
    // gates at 24 and the channel at 32.
    y.water = {{-70.0f, 8.0f, 110.0f, 70.0f, p.water}, {-70.0f, 24.0f, 110.0f, 34.0f, p.waterDeep}};
    y.ground.push_back({-38.0f, -28.0f, 62.0f, 8.0f, p.quay});
    // Lawns between the slipways and along the river bank.
    y.ground.push_back({-38.0f, 5.5f, 62.0f, 8.0f, {0.50f, 0.80f, 0.42f}});
    y.ground.push_back({-38.0f, -27.0f, 62.0f, -23.0f, p.road});
    y.ground.push_back({-38.0f, -25.1f, 62.0f, -24.9f, p.roadLine});
    // Added after the lawn strip, which runs the full width of the quay, so each zone's ground
    // lies over the grass.
    for (const ZoneLayout& zone : y.zones) {
        YardZonePlanner::AddZoneGround(zone, p, y.ground);
    }

    SaleYardLayout& sale = y.saleYard;
    sale.ground = {-38.0f, -22.0f, -14.0f, 8.0f, p.saleGround};
    y.ground.push_back(sale.ground);
    for (int z = 0; z < 3; ++z) {
        // The same x as the ship's zone. The height leaves the ship floating at its own depth once
        // it has sunk by kShipSink.
        const float x = 20.0f * static_cast<float>(z);
        // Raised on its launch platform by what it sinks with it at the gate.
        sale.waitingPoints[static_cast<size_t>(z)] = {
            x, ShipComController::kShipSink - ShipTemplateBuilder::FloatDepth(ships[z]), 15.0f};
        sale.gates[static_cast<size_t>(z)] = {x, 0.0f, 24.0f};
    }
    sale.gateWidth = 7.4f;
    // The z of 32 is the channel's row too. The height is the Yacht's float depth, used for all
    // three ships.
    sale.testPlace = {-26.0f, -ShipTemplateBuilder::FloatDepth(ships[1]), 32.0f};
    // The Tanker is the longest: 14 * 0.5 + 1.3 = 8.3, so the jetties stand at x -34.3 and -17.7.
    // The tester, pier and buyer's path are placed from this and follow a change of ship length.
    sale.berthHalfWidth =
        std::max({ships[0].length, ships[1].length, ships[2].length}) * 0.5f + 1.3f;
    const float jetty = sale.berthHalfWidth;
    sale.testerPlace = {-26.0f - jetty - 0.2f, 0.0f, 30.0f};
    // Faces +x, towards the ship, from the berth's -x end.
    sale.testerYaw = 90.0f;
    sale.saleHouse = {-26.0f, 0.0f, -8.0f};
    sale.sailRoute = {{-26.0f, 0.0f, 46.0f}, {-46.0f, 0.0f, 58.0f}, {-90.0f, 0.0f, 70.0f}};
    // The buyer walks out along the far jetty's pier (the walk's length sets the sale's pace).
    sale.customerPath = {{-26.0f + jetty, 0.0f, 1.0f}, {-26.0f + jetty, 0.0f, 30.5f}};
    // Centred on the buyer's path at x -17.7, from -18.3 to -17.1, and tucked 0.5 under the quay's
    // edge.
    sale.piers = {{-26.6f + jetty, 7.5f, -25.4f + jetty, 25.0f, {0.62f, 0.64f, 0.66f}}};
    // Ships head for the berth towards -x, the opposite of map 0, so the side turned to the camera
    // is port.
    sale.pushBoatSide = -1.0f;

    using K = PropPlacement::Kind;
    y.props = {{K::GantryCrane, {-32.0f, 0.0f, 5.0f}, 90.0f, p.crane},
               {K::Truck, {52.0f, 0.0f, -20.0f}, 90.0f, {0.98f, 0.80f, 0.10f}},
               {K::Truck, {-20.0f, 0.0f, -18.0f}, 0.0f, p.truck},
               {K::Containers, {54.0f, 0.0f, -10.0f}, 0.0f, kTeal},
               {K::Containers, {54.0f, 0.0f, -3.0f}, 0.0f, kCrimson}};
    // From x -36 to 57.5, along the middle of the lawn strip.
    for (int i = 0; i < 12; ++i) {
        y.props.push_back({K::Tree,
                           {-36.0f + 8.5f * static_cast<float>(i), 0.0f, 6.6f},
                           0.0f,
                           {0.20f, 0.62f, 0.30f}});
    }
    for (int i = 0; i < 5; ++i) {
        y.props.push_back({K::Lamp,
                           {-8.0f + 15.0f * static_cast<float>(i), 0.0f, -22.0f},
                           0.0f,
                           {0.85f, 0.85f, 0.80f}});
    }

    // Trucks on the riverside road and the lanes beside the sale yard and the containers.
    y.passingTrucks = {{{{{59.0f, 0.0f, 6.0f}, {59.0f, 0.0f, -14.0f}, {59.0f, 0.0f, -36.0f}},
                         0.0f,
                         {0.98f, 0.80f, 0.10f}},
                        {{{-46.0f, 0.0f, -24.0f}, {-6.0f, 0.0f, -24.0f}}, 90.0f, p.truck},
                        {{{70.0f, 0.0f, -26.0f}, {22.0f, 0.0f, -26.0f}}, -90.0f, kTeal},
                        {{{8.0f, 0.0f, -24.0f}, {56.0f, 0.0f, -24.0f}}, 90.0f, kCrimson}}};
    // The lanes lie between the sale ground, which ends at x -14, and the first zone at 0. Both
    // routes reach z -36, past the quay's back edge at -28, so the trucks come and go off the
    // paving.
    y.crossingTrucks = {
        {{{{-10.0f, 0.0f, 6.0f}, {-10.0f, 0.0f, -36.0f}}, 180.0f, p.truck},
         {{{-8.2f, 0.0f, -36.0f}, {-8.2f, 0.0f, 6.0f}}, 0.0f, {0.98f, 0.80f, 0.10f}}}};

    y.cameraEuler = {50.0f, 35.0f, 0.0f};
    y.cameraDistance = 40.0f;
    y.cameraBoundsMin = {-38.0f, 0.0f, -28.0f};
    // The berth patch in FocusGround reaches z 32 + 7.6 = 39.6, so 40 just leaves it whole. A
    // smaller value would cut off its outer end.
    y.cameraBoundsMax = {62.0f, 0.0f, 40.0f};
    return y;
}

}  // namespace qf
