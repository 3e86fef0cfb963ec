/*
 * Sets up the yard's crew when the scene starts: one captain object per position marker, tied to
 * its slot and to the sale yard's retiming callback. Captains already hired in the saved state get
 * their boosts here, and their ids go on the list that PopupCaptain leaves out of its draws and
 * PopupManagers out of its best offer. Start then marks the zones whose unlock price the money
 * already covers. Other code reaches a slot through Instance() and Captain().
 */
#include "game/crew/OperatorManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/YardHud.hpp"
#include "game/crew/CaptainController.hpp"
#include "game/upgrades/PopupUpgrade.hpp"
#include "game/upgrades/ZoneController.hpp"

namespace qf {

void OperatorManager::Awake() {
    instance = eng::WeakRef<OperatorManager>(this);
}

// Only the registered manager clears the reference, so destroying an old one after a newer one has
// awakened leaves the newer one registered.
void OperatorManager::OnDestroy() {
    if (instance.Get() == this) {
        instance = eng::WeakRef<OperatorManager>();
    }
}

void OperatorManager::Start() {
    InitCaptain();
    const YardHud* ui = hud.Get();
    if (!ui) {
        return;
    }
    // Zone 0 gets no ready lock here. The size check lets listZone be shorter than the HUD's zone
    // count.
    for (int k = 1; k < YardHud::kZones && k < static_cast<int>(listZone.size()); ++k) {
        ZoneController* zone = listZone[static_cast<size_t>(k)];
        if (zone && ui->Money() >= PopupUpgrade::UnlockPrice(PopupUpgrade::FirstZone() + k)) {
            zone->isReadyUnlock = true;
            zone->PlayLock("lock_ready");
        }
    }
}

void OperatorManager::InitCaptain() {
    eng::Engine& engine = GetEngine();
    listCaptains.clear();
    for (size_t slot = 0; slot < listCaptainPos.size(); ++slot) {
        eng::Transform* parent = slot < listParentCaptain.size() && listParentCaptain[slot]
                                     ? &listParentCaptain[slot]->transform
                                     : nullptr;
        eng::GameObject* captain = captainTemplate ? engine.Instantiate(captainTemplate, parent)
                                                   : engine.CreateGameObject("Captain", parent);
        if (listCaptainPos[slot]) {
            captain->transform.SetPosition(listCaptainPos[slot]->transform.Position());
        }
        auto* controller = captain->GetComponent<CaptainController>();
        if (!controller) {
            controller = captain->AddComponent<CaptainController>();
        }
        // workZone equals the controller's index in listCaptains, so Captain(workZone) finds the
        // same controller again. Keep one push per slot, in order, or the popup would act on the
        // wrong captain.
        controller->workZone = static_cast<int>(slot);
        controller->onSaleSpeedChanged = saleSpeedChanged;
        listCaptains.push_back(controller);
    }
    // The captains hired on this map cannot be drawn again here.
    listCaptainIDHired.clear();
    const DataManager* data = DataManager::Instance();
    if (!data) {
        return;
    }
    for (CaptainController* captain : listCaptains) {
        const int s = captain->SlotIndex();
        if (s >= 0 && s < static_cast<int>(data->state.listHireCaptain.size()) &&
            data->state.listHireCaptain[static_cast<size_t>(s)] == 1) {
            listCaptainIDHired.push_back(data->state.listCaptainID[static_cast<size_t>(s)]);
            // Boosts now, not when the figure starts: the sale yard starts right after the crew
            // and times a restored test with the sale captain's speed.
            captain->LoadCaptainData();
        }
    }
}

CaptainController* OperatorManager::Captain(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(listCaptains.size())) {
        return nullptr;
    }
    return listCaptains[static_cast<size_t>(slot)];
}

}  // namespace qf
