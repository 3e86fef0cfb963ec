/*
 * Runs a LoadingController for one fixed step over a memory store and checks which keys a first
 * launch writes and which a later one leaves alone. The firtApp mark decides between the two:
 * while it does not count as done, the start fills the typeship keys and shipSelect and then sets
 * the mark. The last two tests build no controller and pin how KeyStoreController reads the lock
 * text and the mark.
 */
#include "tests/unit/state/StateFixture.hpp"

#include "game/core/KeyStoreController.hpp"
#include "game/core/LoadingController.hpp"

namespace qf::test {
namespace {

using FirstLaunch = StateFixture;

// Slots 0 and 2 keep their default typeUnlock, which the first test expects to be stored as
// "Unlock".
std::shared_ptr<ShipData> ThreeShipTypes() {
    auto data = std::make_shared<ShipData>();
    data->ship.resize(3);
    data->ship[1].typeUnlock = TypeUnlockShip::Lock;
    data->ship[0].idship = 9;  // rewritten at first launch
    return data;
}

// The caller keeps its own pointer to the same ShipData, so it can see the ids the controller
// writes into it.
void StartController(eng::Engine& engine, std::shared_ptr<ShipData> ships) {
    engine.BeginBuild();
    engine.CreateGameObject("LoadingController")->AddComponent<LoadingController>()->shipdata =
        std::move(ships);
    engine.EndBuild();
    engine.Step(eng::Time::kFixedStep);
}

TEST_F(FirstLaunch, WritesTheShipTypesOnceAndMarksTheLaunchDone) {
    EXPECT_TRUE(KeyStoreController::firtApp(store));
    auto ships = ThreeShipTypes();
    StartController(engine, ships);
    EXPECT_EQ(store.GetString("typeship0"), "Unlock");
    EXPECT_EQ(store.GetString("typeship1"), "Lock");
    EXPECT_EQ(store.GetString("typeship2"), "Unlock");
    EXPECT_FALSE(store.HasKey("typeship3"));
    EXPECT_EQ(ships->ship[0].idship, 0);
    EXPECT_EQ(ships->ship[2].idship, 2);
    // HasKey proves the selection was stored; a read of 0 alone could also come from a default.
    EXPECT_TRUE(store.HasKey("shipSelect"));
    EXPECT_EQ(KeyStoreController::shipSelect(store), 0);
    EXPECT_EQ(store.GetInt("firtApp", 0), 1);
    EXPECT_FALSE(KeyStoreController::firtApp(store));
}

TEST_F(FirstLaunch, ALaterLaunchWritesNoShipType) {
    KeyStoreController::setFirtApp(store, 1);
    auto ships = ThreeShipTypes();
    ships->ship[0].typeUnlock = TypeUnlockShip::Lock;
    StartController(engine, ships);
    EXPECT_FALSE(store.HasKey("typeship0"));
    EXPECT_FALSE(store.HasKey("shipSelect"));
}

TEST_F(FirstLaunch, OnlyTheExactTextLockReadsAsLocked) {
    struct Case {
        const char* stored;  // nullptr: key absent
        TypeUnlockShip expected;
    };
    const Case cases[] = {{nullptr, TypeUnlockShip::Unlock},  {"Lock", TypeUnlockShip::Lock},
                          {"Unlock", TypeUnlockShip::Unlock}, {"lock", TypeUnlockShip::Unlock},
                          {"", TypeUnlockShip::Unlock},       {"Locked", TypeUnlockShip::Unlock}};
    // Each case gets its own key, typeship0 to typeship5, so typeship0 stays absent for the first
    // case.
    int id = 0;
    for (const Case& c : cases) {
        if (c.stored) {
            store.SetString("typeship" + std::to_string(id), c.stored);
        }
        EXPECT_EQ(KeyStoreController::getTypeUnlockShip(store, id), c.expected)
            << (c.stored ? c.stored : "(absent)");
        ++id;
    }
    store.SetInt("typeship99", 0);  // another type than text reads as absent
    EXPECT_EQ(KeyStoreController::getTypeUnlockShip(store, 99), TypeUnlockShip::Unlock);
}

TEST_F(FirstLaunch, AFirstLaunchCountsOnlyWhileTheMarkIsZeroOrLess) {
    const std::pair<int, bool> cases[] = {{-1, true}, {0, true}, {1, false}, {5, false}};
    for (auto [stored, first] : cases) {
        KeyStoreController::setFirtApp(store, stored);
        EXPECT_EQ(KeyStoreController::firtApp(store), first) << stored;
    }
}

}  // namespace
}  // namespace qf::test
