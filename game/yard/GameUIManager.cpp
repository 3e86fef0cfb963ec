#include "game/yard/GameUIManager.hpp"

namespace qf {

void GameUIManager::Awake() {
    instance = eng::WeakRef<GameUIManager>(this);
}

void GameUIManager::Start() {}

void GameUIManager::OnDestroy() {
    if (instance.Get() == this) {
        instance = eng::WeakRef<GameUIManager>();
    }
}

}  // namespace qf
