#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/Prefab.hpp"
#include "game/core/YardHud.hpp"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class GameObject;
}

namespace qf {

class CaptainController;
class OperatorController;
class ZoneController;

// The yard's register of its crew: the workshop buildings, the zones' lock controllers and the
// captain slots.
class OperatorManager : public eng::Component {
public:
    // The yard's HUD, handed by the builder; null once it is gone.
    eng::WeakRef<YardHud> hud;

    static constexpr int kCaptainSlots = 4;

    static OperatorManager* Instance() { return instance.Get(); }

    eng::Prefab captainTemplate;
    std::vector<eng::GameObject*> listParentCaptain;
    // One marker per captain slot; its length is the number of slots.
    std::vector<eng::GameObject*> listCaptainPos;
    std::vector<CaptainController*> listCaptains;
    std::vector<OperatorController*> listOperators;
    std::vector<ZoneController*> listZone;
    std::vector<std::string> listBoostNames;
    std::vector<int> listRandomCaptainID;
    std::vector<int> listCaptainIDHired;
    // The sale yard's retiming when the sale captain's speed changes, set by the yard's builder
    // and handed to each captain.
    std::function<void()> saleSpeedChanged;

    // Creates one captain per slot, in slot order.
    void InitCaptain();
    // The captain of a slot, or null.
    CaptainController* Captain(int slot) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline eng::WeakRef<OperatorManager> instance;
};

}  // namespace qf
