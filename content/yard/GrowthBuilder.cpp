/*
 * Places the meshes of a yard's growth in the scene and leaves them inactive, each paired with the
 * level that is to reveal it. Build works out positions for the three zones and then for the quay,
 * and hands each list to AddStages, which creates one holder with a YardGrowth and one child per
 * piece. Nothing here shows a stage; this code only fills the component's stage list.
 */
#include "content/yard/GrowthBuilder.hpp"

#include "content/yard/GrowthModels.hpp"
#include "content/yard/YardLook.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/yard/YardGrowth.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace qf {

namespace {

struct Piece {
    std::shared_ptr<eng::Mesh> mesh;
    glm::vec3 at{0.0f};
    float yaw = 0.0f;
};

// Pairs pieces[i] with levels[i] by index, so levels must hold at least as many entries as pieces,
// in the same order. A new piece therefore needs a new level in the matching table of the header.
void AddStages(eng::Engine& e, eng::Transform* root, const std::string& name, int zone,
               const int* levels, const std::vector<Piece>& pieces) {
    eng::GameObject* holder = e.CreateGameObject(name, root);
    auto* growth = holder->AddComponent<YardGrowth>();
    growth->zone = zone;
    for (size_t i = 0; i < pieces.size(); ++i) {
        eng::GameObject* look = e.CreateGameObject(fmt::format("Stage{}", i), &holder->transform);
        look->transform.localPosition = pieces[i].at;
        if (pieces[i].yaw != 0.0f) {
            look->transform.SetLocalEulerAngles({0.0f, pieces[i].yaw, 0.0f});
        }
        YardLook::Show(look, pieces[i].mesh);
        look->SetActive(false);
        growth->stages.push_back({levels[i], look});
    }
}

}  // namespace

void GrowthBuilder::Build(eng::Engine& e, eng::Transform* root, const YardLayout& y) {
    const YardPalette& p = y.palette;
    for (int z = 0; z < 3; ++z) {
        const ZoneLayout& zone = y.zones[static_cast<size_t>(z)];
        const glm::vec3 w = zone.workshopPosition;
        // The workboat is placed from the ship, not the workshop, so it clears hulls of different
        // sizes: a beam of 3.2 and a length of 10 put it 6.8 aside and 11 along z.
        const glm::vec3 s = zone.shipPosition;
        // Beside the workshop, off the workers' way to the hull and the zone truck's lane.
        const std::vector<Piece> pieces = {
            {GrowthModels::Stock(p), w + glm::vec3{-5.4f, 0.0f, 1.0f}, 0.0f},
            {GrowthModels::Floodlight(), w + glm::vec3{3.9f, 0.0f, 3.0f}, 0.0f},
            {GrowthModels::MoreStock(p), w + glm::vec3{-5.9f, 0.0f, -2.4f}, 0.0f},
            {GrowthModels::Annex(p), w + glm::vec3{4.5f, 0.0f, -0.8f}, 0.0f},
            {GrowthModels::Bunting(p), w + glm::vec3{0.0f, 0.0f, 4.6f}, 0.0f},
            {GrowthModels::Workboat(p),
             s + glm::vec3{zone.ship.beam * 0.5f + 5.2f, 0.0f, zone.ship.length * 0.5f + 6.0f},
             20.0f}};
        AddStages(e, root, fmt::format("ZoneGrowth{}", z), z, kZoneLevels, pieces);
    }

    // The quay's edge, and the water off the first zone's end of the yard.
    float shore = y.cameraBoundsMax.z;
    // The smallest minZ wins; without water the camera's bound stays as the shore.
    for (const GroundRect& water : y.water) {
        shore = std::min(shore, water.minZ);
    }
    const float left = y.zones[0].shipPosition.x;
    const float right = y.zones[2].shipPosition.x;
    const std::vector<Piece> quay = {
        {GrowthModels::QuayPennants(p, left - 9.0f, right + 9.0f),
         {0.0f, 0.0f, shore - 0.9f},
         0.0f},
        {GrowthModels::SailingBoats(), {left - 9.5f, 0.0f, shore + 4.0f}, -15.0f},
        {GrowthModels::Lighthouse(), {left - 10.0f, 0.0f, shore + 10.0f}, 0.0f}};
    // Zone -1 marks the holder that belongs to no single zone.
    AddStages(e, root, "YardGrowth", -1, kYardLevels, quay);
}

}  // namespace qf
