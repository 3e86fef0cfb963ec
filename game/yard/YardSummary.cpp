/*
 * Keeps the run's yard counters on one lasting object and copies them into the engine's summary on
 * request. Ensure returns the registered instance or creates it, while Awake and OnDestroy keep
 * the shared weak reference in step with the object's life.
 */
#include "game/yard/YardSummary.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/UnitConverter.hpp"
#include "game/core/YardHud.hpp"

namespace qf {

YardSummary* YardSummary::Ensure(eng::Engine& engine) {
    if (YardSummary* existing = instance.Get()) {
        return existing;
    }
    eng::GameObject* object = engine.CreateGameObject("YardSummary");
    object->DontDestroyOnLoad();
    auto* summary = object->AddComponent<YardSummary>();
    instance = eng::WeakRef<YardSummary>(summary);
    return summary;
}

// The first instance to register stays; a later one leaves the reference alone.
void YardSummary::Awake() {
    if (!instance.Get()) {
        instance = eng::WeakRef<YardSummary>(this);
    }
}

void YardSummary::OnDestroy() {
    if (instance.Get() == this) {
        instance = eng::WeakRef<YardSummary>();
    }
}

void YardSummary::FillSummary(eng::GameSummary& summary) const {
    summary.partsBuilt = partsBuilt;
    summary.shipsSold = shipsSold;
    summary.shipsLaunched = shipsLaunched;
    // Without a HUD, both money fields keep what the caller put in them.
    if (const YardHud* ui = hud.Get()) {
        summary.money = ui->Money();
        summary.moneyText = UnitConverter::Convert(ui->Money());
    }
}

}  // namespace qf
