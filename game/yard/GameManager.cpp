#include "game/yard/GameManager.hpp"

namespace qf {

void GameManager::Awake() {
    instance = eng::WeakRef<GameManager>(this);
}

void GameManager::Start() {}

void GameManager::OnDestroy() {
    if (instance.Get() == this) {
        instance = eng::WeakRef<GameManager>();
    }
}

std::optional<int> GameManager::ShipPartsCompleted(int zone) const {
    // Hulls are not built yet, so no zone has a ship whose count could be read.
    (void)zone;
    return std::nullopt;
}

}  // namespace qf
