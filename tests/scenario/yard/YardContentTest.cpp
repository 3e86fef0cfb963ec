/*
 * Checks the yard content that the game code takes for granted, without running a yard. Layouts
 * come from the two map classes, and ShipTemplateBuilder turns each zone's blueprint into a
 * template that is instantiated in an engine and inspected through its ShipController. Other tests
 * stay on the layout data alone, comparing ship lengths with the sale berth and the maps with each
 * other. A map or hull edited out of these bounds fails here before a worker meets it.
 */
#include "content/yard/ShipTemplateBuilder.hpp"
#include "content/yard/YardMap0.hpp"
#include "content/yard/YardMap1.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/yard/DecorPiece.hpp"
#include "game/yard/ShipController.hpp"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using qf::ShipController;

// Each call builds fresh layouts, so a test may keep or change its copies without touching another
// test.
std::vector<qf::YardLayout> Maps() {
    return {qf::YardMap0::Layout(), qf::YardMap1::Layout()};
}

// Every hull template of both maps holds what the workers and the crane rely on.
TEST(YardContent, EveryHullTemplateHasPartsThresholdsWaypointsAndDecorInPlace) {
    for (const qf::YardLayout& map : Maps()) {
        for (const qf::ZoneLayout& zone : map.zones) {
            SCOPED_TRACE(map.name + " / " + zone.ship.name);
            // A new engine for each hull, so objects of one hull cannot turn up in the checks of
            // the next.
            eng::Engine engine;
            eng::GameObject* ship = engine.Instantiate(qf::ShipTemplateBuilder::Make(zone.ship));
            auto* c = ship->GetComponent<ShipController>();
            ASSERT_NE(c, nullptr);
            const int parts = c->PartCount();
            EXPECT_GE(parts, 20);
            EXPECT_LE(parts, 40);
            // The five thresholds are framed by 0 and the part count, giving seven bounds for six
            // kinds. Strictly rising bounds mean no kind is empty: 0, 2, 3, 5, 6, 8, 9 would pass
            // this check, while two equal neighbours would be a kind without parts.
            std::vector<int> t = {0,
                                  c->numFinishSanGoLow,
                                  c->numFinishSanGoHigh,
                                  c->numFinishVoTauLow,
                                  c->numFinishVoTauHigh,
                                  c->numFinishSanTau,
                                  parts};
            for (size_t i = 1; i < t.size(); ++i) {
                EXPECT_LT(t[i - 1], t[i]) << "every kind has parts, threshold " << i;
            }
            // Parts start hidden, because a part becoming active is how finished work shows.
            for (eng::GameObject* part : c->listPillarObject) {
                EXPECT_FALSE(part->ActiveSelf());
            }
            for (const auto* list :
                 {&c->listWorkingPillarPos, &c->listWorkingPillarPos2, &c->listHighWorkingPos,
                  &c->listHighWorkingPos2, &c->listReturnPillarPos, &c->listReturnPillarPos2,
                  &c->listHighReturnPos, &c->listHighReturnPos2, &c->listPosLanding,
                  &c->listPosCelebWork, &c->listPosCelebReturn}) {
                // A route needs a start and an end, and the landing code reads the point at index
                // 1 of both its own list and the working list.
                EXPECT_GE(list->size(), 2u);
            }
            // Low routes stay on the ground, high routes end on the walkway.
            EXPECT_EQ(c->listWorkingPillarPos.back()->transform.Position().y, 0.0f);
            EXPECT_GT(c->listHighWorkingPos.back()->transform.Position().y, 1.0f);
            ASSERT_NE(c->highPathObject, nullptr);
            EXPECT_FALSE(c->highPathObject->ActiveSelf());

            // Children by index: hull body, build frame, decor container with hidden pieces.
            ASSERT_GE(ship->transform.ChildCount(), 3);
            EXPECT_TRUE(ship->transform.GetChild(0)->gameObject->ActiveSelf());
            eng::Transform* decor = ship->transform.GetChild(2);
            EXPECT_EQ(decor->ChildCount(), static_cast<int>(zone.ship.decor.size()));
            EXPECT_GE(decor->ChildCount(), 3);
            for (eng::Transform* piece : decor->Children()) {
                EXPECT_FALSE(piece->gameObject->ActiveSelf());
                auto* d = piece->gameObject->GetComponent<qf::DecorPiece>();
                // An assertion and not an expectation, since the next line reads through the
                // pointer.
                ASSERT_NE(d, nullptr);
                EXPECT_TRUE(static_cast<bool>(d->copyTemplate));
            }
        }
    }
}

TEST(YardContent, PartsOnEachSideAreReachedFromThatSide) {
    qf::ShipBlueprint ship = qf::YardMap0::Layout().zones[1].ship;
    // PlanParts gives the part positions as plain data, so the sides can be compared without
    // reading the built parts.
    std::vector<qf::HullPartPlan> plan = qf::ShipTemplateBuilder::PlanParts(ship);
    ASSERT_EQ(static_cast<int>(plan.size()), ship.PartCount());
    eng::Engine engine;
    auto* c =
        engine.Instantiate(qf::ShipTemplateBuilder::Make(ship))->GetComponent<ShipController>();
    glm::vec3 nearPos = c->posNear->transform.Position();
    glm::vec3 farPos = c->posFar->transform.Position();
    int nearCount = 0;
    for (const qf::HullPartPlan& part : plan) {
        // The comparison is strict, so a part at equal distance is not nearer. That matches the
        // sign test, where x = 0 belongs to the far side, and the workers' own tie rule.
        bool nearer = glm::distance(part.position, nearPos) < glm::distance(part.position, farPos);
        EXPECT_EQ(nearer, part.position.x < 0.0f);
        nearCount += nearer ? 1 : 0;
    }
    // Both sides get work, so workers spread around the hull.
    EXPECT_GT(nearCount, ship.PartCount() / 3);
    EXPECT_LT(nearCount, ship.PartCount() * 2 / 3);
}

// A tested ship lies along x at its berth: bow and stern stay clear of both jetties, and the
// buyer stands on the far jetty's end.
TEST(YardContent, EveryShipFitsBetweenTheTestBerthsJetties) {
    for (const qf::YardLayout& map : Maps()) {
        SCOPED_TRACE(map.name);
        const qf::SaleYardLayout& sale = map.saleYard;
        for (const qf::ZoneLayout& zone : map.zones) {
            // Half the ship plus 0.5 must stay more than 0.6 inside the jetty line, so half the
            // length needs over 1.1 to spare. A half width of 6 would take ships shorter than 9.8.
            EXPECT_LT(zone.ship.length * 0.5f + 0.5f, sale.berthHalfWidth - 0.6f) << zone.ship.name;
        }
        // The absolute value lets either jetty serve, since the maps may put the buyer on
        // different sides. The tester's place below lies 0.2 further out than the jetty line.
        EXPECT_NEAR(std::abs(sale.customerPath.back().x - sale.testPlace.x), sale.berthHalfWidth,
                    1e-4f);
        EXPECT_NEAR(std::abs(sale.testerPlace.x - sale.testPlace.x), sale.berthHalfWidth + 0.2f,
                    1e-4f);
    }
}

TEST(YardContent, TheTwoMapsDiffer) {
    qf::YardLayout a = qf::YardMap0::Layout();
    qf::YardLayout b = qf::YardMap1::Layout();
    EXPECT_NE(a.palette.water, b.palette.water);
    EXPECT_NE(a.palette.quay, b.palette.quay);
    std::set<std::string> names;
    for (const auto* map : {&a, &b}) {
        for (const qf::ZoneLayout& zone : map->zones) {
            names.insert(zone.ship.name);
        }
    }
    // The set drops repeats, so a ship name used in two zones would leave fewer than six.
    EXPECT_EQ(names.size(), 6u);
}

}  // namespace
