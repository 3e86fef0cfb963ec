/*
 * On a first launch, numbers the ships by position and stores their unlock types; later launches
 * leave the store alone.
 */
#include "game/core/LoadingController.hpp"

#include "engine/core/Engine.hpp"
#include "game/core/KeyStoreController.hpp"

#include <stdexcept>

namespace qf {

void LoadingController::Start() {
    eng::KeyValueStore* store = GetEngine().store;
    if (!store) {
        throw std::logic_error("LoadingController: the engine has no key-value store");
    }
    if (!KeyStoreController::firtApp(*store)) {
        return;
    }
    if (shipdata) {
        for (size_t i = 0; i < shipdata->ship.size(); ++i) {
            Ship& record = shipdata->ship[i];
            record.idship = static_cast<int>(i);
            KeyStoreController::setTypeShip(*store, record.idship, record.typeUnlock);
            KeyStoreController::setShipSelect(*store, 0);
        }
    }
    // Written last, so a launch that fails midway repeats the setup. It is set even without ship
    // data.
    KeyStoreController::setFirtApp(*store, 1);
}

}  // namespace qf
