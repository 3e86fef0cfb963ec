#include "content/yard/YardZonePlanner.hpp"

namespace qf {

ZoneLayout YardZonePlanner::Plan(glm::vec3 shipPosition, const ShipBlueprint& ship) {
    ZoneLayout zone;
    zone.ship = ship;
    float stern = -ship.length * 0.5f;
    zone.ship.workshopDoor = {0.0f, 0.0f, stern - 5.0f};
    zone.shipPosition = shipPosition;
    zone.workshopPosition = shipPosition + glm::vec3{0.0f, 0.0f, stern - 11.0f};
    zone.craneHome = shipPosition + glm::vec3{ship.beam * 0.5f + 3.6f, 0.0f, stern + 0.5f};
    zone.decorDock = zone.craneHome + glm::vec3{1.8f, 0.0f, 0.0f};
    // The trolley stands over the dock at 0.1 of its travel and, with the jib turned round,
    // over the ship's centre line at 0.8.
    const float toShip = zone.craneHome.x - shipPosition.x;
    const float toDock = zone.decorDock.x - zone.craneHome.x;
    const float travel = (toShip - toDock) / 0.7f;
    zone.trolleyMin = toDock - 0.1f * travel;
    zone.trolleyMax = zone.trolleyMin + travel;
    // The hook takes the load at 0.35 and sets it down on the deck at 0.9.
    const float hookTravel = (ship.height + ShipBlueprint::kCradleHeight) / 0.55f;
    zone.hookMax = -0.8f;
    zone.hookMin = zone.hookMax - hookTravel;
    const float contact = zone.jibHeight + zone.hookMin + 0.35f * hookTravel;
    zone.ship.slingHeight = contact - kHookHalfHeight + 0.03f;
    float lane = zone.craneHome.x + 4.2f;
    // The truck waits for its next load off the quay road (whose trucks would drive through it);
    // its legs take the same seconds whatever their length.
    zone.truckRoute = {
        {lane, 0.0f, stern - 12.0f}, {lane, 0.0f, stern - 5.0f}, {lane, 0.0f, zone.decorDock.z}};
    zone.cameraFocus = shipPosition + glm::vec3{0.2f, 0.0f, -3.4f};
    zone.lockPosition = shipPosition;
    return zone;
}

void YardZonePlanner::AddZoneGround(const ZoneLayout& zone, const YardPalette& palette,
                                    std::vector<GroundRect>& ground) {
    const glm::vec3 s = zone.shipPosition;
    float halfLength = zone.ship.length * 0.5f;
    float half = zone.ship.beam * 0.5f + 2.4f;
    ground.push_back({s.x - half, s.z - halfLength - 6.0f, s.x + half, s.z + halfLength + 3.0f,
                      palette.slipway});
    float lane = zone.truckRoute.front().x;
    // The zone's lane runs on from its truck's waiting place to the quay road.
    ground.push_back(
        {lane - 1.2f, -halfLength - 19.0f, lane + 1.2f, zone.decorDock.z + 1.4f, palette.road});
    ground.push_back({zone.decorDock.x - 0.9f, zone.decorDock.z - 0.9f, zone.decorDock.x + 0.9f,
                      zone.decorDock.z + 0.9f, palette.roadLine});
}

}  // namespace qf
