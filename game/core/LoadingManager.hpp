#pragma once
#include "engine/routine/Routine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

namespace eng {
class Engine;
class Image;
}  // namespace eng

namespace qf {

// The loading scene's bar and the index of the map whose yard runs; it outlives scene loads.
class LoadingManager : public eng::Component {
public:
    // Set when it starts; stays reachable from the yard scenes. It outlives every scene load (the
    // engine keeps it across them), so each new yard finds it here: a singleton on purpose.
    static LoadingManager* Instance() { return instance.Get(); }

    // The loading bar; its fill amount (0..1) is the progress. It goes with the loading scene.
    eng::WeakRef<eng::Image> imageProgress;
    // Index of the current map, 0 or 1.
    int currentMap = 0;

    // currentMap from the store ("currentMap"), kept within the maps that exist.
    void LoadData();
    void SaveData();
    // Fills the bar over `delay` seconds, then loads the yard of the current map.
    eng::Routine CoWaitLoading(float delay);

    // A holder of the current map for a yard started without the loading scene: it survives
    // scene loads, loads nothing, and becomes the instance at once.
    static LoadingManager* CreateHolder(eng::Engine& engine, int map);

    // The loading scene, which reads the save and opens the current map's yard.
    static constexpr int kLoadingSceneIndex = 0;
    // The yard scene of map m.
    static constexpr int YardSceneIndex(int map) { return map + 1; }
    // The closing screen, after the two yards.
    static constexpr int kThankyouSceneIndex = 3;
    static constexpr float kLoadingSeconds = 3.0f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline eng::WeakRef<LoadingManager> instance;
};

}  // namespace qf
