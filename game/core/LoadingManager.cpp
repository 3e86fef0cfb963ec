#include "game/core/LoadingManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/SavedValueReader.hpp"

#include <algorithm>
#include <stdexcept>

namespace qf {

namespace {
eng::KeyValueStore& StoreOf(const eng::Component& c) {
    eng::KeyValueStore* store = c.GetEngine().store;
    if (!store) {
        throw std::logic_error("LoadingManager: the engine has no key-value store");
    }
    return *store;
}
}  // namespace

void LoadingManager::Awake() {
    // The yard scenes read the current map from here, so the object outlives the loading scene.
    gameObject->DontDestroyOnLoad();
}

void LoadingManager::Start() {
    LoadData();
    // The loading scene shown again: the manager kept from the last time gives way.
    if (LoadingManager* previous = instance.Get(); previous && previous != this) {
        GetEngine().Destroy(previous->gameObject);
    }
    instance = eng::WeakRef<LoadingManager>(this);
    StartCoroutine(CoWaitLoading(kLoadingSeconds));
}

void LoadingManager::OnDestroy() {
    if (instance.Get() == this) {
        instance = eng::WeakRef<LoadingManager>();
    }
}

void LoadingManager::LoadData() {
    // A stored index outside the maps bought would load a scene that does not exist, or open a
    // map the player has not unlocked.
    SavedValueReader read(StoreOf(*this), GetLog());
    const int bought = read.Int("numMapUnlocked", 1, 1, DataManager::kTotalMap);
    currentMap = read.Int("currentMap", 0, 0, bought - 1);
}

void LoadingManager::SaveData() {
    StoreOf(*this).SetInt("currentMap", currentMap);
}

eng::Routine LoadingManager::CoWaitLoading(float delay) {
    if (eng::Image* bar = imageProgress.Get()) {
        bar->SetFillAmount(0.0f);
        eng::UiTweens::FillAmount(GetEngine().tweens, *bar, 1.0f, delay)
            ->SetEase(eng::Ease::Linear);
    }
    // The wait, not the bar, decides when the yard loads.
    co_await eng::WaitForSeconds{delay};
    GetEngine().scenes.LoadScene(YardSceneIndex(currentMap));
}

LoadingManager* LoadingManager::CreateHolder(eng::Engine& engine, int map) {
    engine.BeginBuild();
    eng::GameObject* object = engine.CreateGameObject("LoadingManager");
    auto* holder = object->AddComponent<LoadingManager>();
    holder->SetEnabled(false);  // no Start: it must not run the loading routine
    holder->currentMap = std::clamp(map, 0, DataManager::kTotalMap - 1);
    engine.EndBuild();
    instance = eng::WeakRef<LoadingManager>(holder);
    return holder;
}

}  // namespace qf
