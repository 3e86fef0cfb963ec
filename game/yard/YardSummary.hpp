#pragma once
#include "engine/core/SummaryProvider.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "game/core/YardHud.hpp"

namespace qf {

// The run's yard figures for the headless summary: parts built, ships launched and ships sold
// since the game started (the sale yard counts each sale), and the save's money at the end. It
// lives on an object that survives scene loads.
class YardSummary : public eng::Component, public eng::SummaryProvider {
public:
    // The yard's HUD, handed by the builder; null once it is gone.
    eng::WeakRef<YardHud> hud;

    // Outlives the scene loads and feeds the engine's run summary, so it is kept as the one
    // instance; each yard hands it its HUD.
    static YardSummary* Instance() { return instance.Get(); }
    // The run's summary keeper, created (and kept across scene loads) on first use.
    static YardSummary* Ensure(eng::Engine& engine);

    long long partsBuilt = 0;
    long long shipsLaunched = 0;
    long long shipsSold = 0;

    void FillSummary(eng::GameSummary& summary) const override;
    void Awake() override;
    void OnDestroy() override;

private:
    static inline eng::WeakRef<YardSummary> instance;
};

}  // namespace qf
