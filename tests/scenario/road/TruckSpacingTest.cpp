/*
 * Checks that the yard's trucks keep clear of each other, first by the spacing rule alone and then
 * by running both maps. The rule's cases place one truck at the origin and vary the other's place
 * and heading. The long run does not rely on that rule: it measures the drawn bodies with its own
 * rectangle test, so a mistake in the rule cannot hide itself. Both maps run in one engine, the
 * second reached by a scene change.
 */
#include "content/scenes/RegisterScenes.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/yard/traffic/DecorManager.hpp"
#include "game/yard/traffic/EnviController.hpp"
#include "game/yard/traffic/TruckSpacing.hpp"
#include "tests/support/HeadlessFixture.hpp"

#include <glm/geometric.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace {

using qf::TruckSpacing;

// The rule keeps a gap beyond the bodies: two trucks in line touch at 2.1 + 2.1 = 4.2, yet a
// distance of 5.0 still counts as overlap and 5.6 does not.
TEST(TruckFootprints, OverlapOnlyWhereTheBodiesWouldMeet) {
    struct Case {
        const char* what;
        glm::vec2 b;
        glm::vec2 bForward;
        bool overlap;
    };
    const glm::vec2 up{0.0f, 1.0f};
    const glm::vec2 right{1.0f, 0.0f};
    const Case cases[] = {
        {"close behind in the same lane", {0.0f, 5.0f}, up, true},
        {"a length and a gap ahead", {0.0f, 5.6f}, up, false},
        {"the opposite lane", {1.8f, 0.0f}, -up, false},
        {"across the way ahead", {0.0f, 3.4f}, right, true},
        {"across the way, clear", {0.0f, 3.8f}, right, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TruckSpacing::Overlap({0.0f, 0.0f}, up, c.b, c.bForward), c.overlap) << c.what;
    }
}

class Traffic : public eng::test::HeadlessFixture {
protected:
    void PrepareEngine(eng::Engine& fresh) override { content::RegisterScenes(fresh); }
};

// The bodies as drawn, without the gap kept between them.
bool Touch(const eng::Transform& a, const eng::Transform& b) {
    const auto ground = [](const eng::Transform& t) {
        const glm::vec3 p = t.Position();
        return glm::vec2{p.x, p.z};
    };
    const auto heading = [](const eng::Transform& t) {
        const glm::vec3 f = t.Forward();
        // Normalized after the height is dropped, so that a truck on a slope still gives an axis
        // of length one and the reaches keep their scale.
        return glm::normalize(glm::vec2{f.x, f.z});
    };
    const glm::vec2 d = ground(b) - ground(a);
    const glm::vec2 fa = heading(a);
    const glm::vec2 fb = heading(b);
    for (glm::vec2 axis : {fa, glm::vec2{fa.y, -fa.x}, fb, glm::vec2{fb.y, -fb.x}}) {
        // Half the length of a body's shadow on the axis, from a half length of 2.1 and a half
        // width of 0.8. For trucks at right angles, along either heading, the two reaches add up
        // to 2.1 + 0.8 = 2.9.
        const auto reach = [&](glm::vec2 f) {
            return std::abs(glm::dot(f, axis)) * 2.1f +
                   std::abs(glm::dot({f.y, -f.x}, axis)) * 0.8f;
        };
        // One separating axis settles it. Bodies that just meet at an edge count as apart.
        if (std::abs(glm::dot(d, axis)) >= reach(fa) + reach(fb)) {
            return false;
        }
    }
    return true;
}

TEST_F(Traffic, NoTwoTrucksDriveThroughEachOtherOnEitherMap) {
    store->SetInt("tutorialStep", 4);
    LoadScene(content::SceneIndex::kYardMap0);
    for (int map : {0, 1}) {
        SCOPED_TRACE(map);
        if (map == 1) {
            // Set before the load, so that the scene and the current map agree when the second
            // yard starts.
            qf::LoadingManager::Instance()->currentMap = 1;
            engine->scenes.LoadScene(content::SceneIndex::kYardMap1);
        }
        StepFrames(2);
        // Gathered anew for each map, since the transforms belong to the scene that was loaded.
        std::vector<const eng::Transform*> bodies;
        auto* passing = engine->Find("EnviController")->GetComponent<qf::EnviController>();
        auto* crossing = engine->Find("DecorManager")->GetComponent<qf::DecorManager>();
        for (qf::AmbientTrucks* loop : {static_cast<qf::AmbientTrucks*>(passing),
                                        static_cast<qf::AmbientTrucks*>(crossing)}) {
            for (int n = 1; n <= 4; ++n) {
                // The numbers one to four are tried on both loops, and a number without a truck is
                // skipped; the count below makes sure that none went missing.
                if (eng::GameObject* truck = loop->Truck(n)) {
                    bodies.push_back(truck->transform.Find("Body"));
                }
            }
        }
        ASSERT_EQ(bodies.size(), 6u);  // four passing trucks and two crossing ones
        for (const char* zoneTruck : {"Truck0", "Truck1", "Truck2"}) {
            bodies.push_back(&engine->Find(zoneTruck)->transform);  // the zones' own
        }
        int touching = 0;
        // Two minutes at 60 frames a second. Nine bodies give 36 pairs a frame, and starting at i
        // + 1 takes each pair once and no truck against itself.
        for (int frame = 0; frame < 60 * 120; ++frame) {
            StepFrames(1);
            for (size_t i = 0; i < bodies.size(); ++i) {
                for (size_t j = i + 1; j < bodies.size(); ++j) {
                    // Adds one for each pair in each frame, so a failure's number tells how long
                    // trucks overlapped, not how many collisions there were.
                    touching += Touch(*bodies[i], *bodies[j]) ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(touching, 0);
    }
}

}  // namespace
