/*
 * Wraps the first-launch and ship keys of a store that the caller passes in, holding no state of
 * its own. Ship numbers given to the setter and getter must match, since both build the key from
 * them.
 */
#include "game/core/KeyStoreController.hpp"

#include "engine/store/KeyValueStore.hpp"

#include <string>

namespace qf {

namespace {
std::string TypeShipKey(int idship) {
    return "typeship" + std::to_string(idship);
}
}  // namespace

bool KeyStoreController::firtApp(const eng::KeyValueStore& store) {
    return store.GetInt("firtApp", 0) <= 0;
}

void KeyStoreController::setFirtApp(eng::KeyValueStore& store, int vl) {
    store.SetInt("firtApp", vl);
}

void KeyStoreController::setTypeShip(eng::KeyValueStore& store, int idship,
                                     TypeUnlockShip typeunlockship) {
    // Stored as a name, so renumbering the enum does not change what saved games mean.
    store.SetString(TypeShipKey(idship), TypeUnlockShipName(typeunlockship));
}

TypeUnlockShip KeyStoreController::getTypeUnlockShip(const eng::KeyValueStore& store, int idItem) {
    return TypeUnlockShipFromName(store.GetString(TypeShipKey(idItem), ""));
}

int KeyStoreController::shipSelect(const eng::KeyValueStore& store) {
    return store.GetInt("shipSelect", 0);
}

void KeyStoreController::setShipSelect(eng::KeyValueStore& store, int value) {
    store.SetInt("shipSelect", value);
}

}  // namespace qf
