#pragma once
#include "game/core/TypeUnlockShip.hpp"

namespace eng {
class KeyValueStore;
}

namespace qf {

// The first-launch keys of the store: "firtApp", "typeship" + ship number and "shipSelect".
// The names are the first-launch keys' own; kept as the rest of the game calls them.
// NOLINTBEGIN(readability-identifier-naming)
class KeyStoreController {
public:
    // True until a first launch has been completed ("firtApp" absent, 0 or less).
    static bool firtApp(const eng::KeyValueStore& store);
    static void setFirtApp(eng::KeyValueStore& store, int vl);
    static void setTypeShip(eng::KeyValueStore& store, int idship, TypeUnlockShip typeunlockship);
    // An absent key or any text but "Lock" reads as Unlock.
    static TypeUnlockShip getTypeUnlockShip(const eng::KeyValueStore& store, int idItem);
    static int shipSelect(const eng::KeyValueStore& store);
    static void setShipSelect(eng::KeyValueStore& store, int value);
};
// NOLINTEND(readability-identifier-naming)

}  // namespace qf
