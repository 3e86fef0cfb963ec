#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Object.hpp"

#include <array>
#include <optional>

namespace qf {

// The construction side of the current map: each zone's ship under construction and workers.
class GameManager : public eng::Component {
public:
    // The yard's instance while its scene runs, else null.
    static GameManager* Instance() { return instance.Get(); }

    // The ship under construction per zone of the current map; empty while a zone is not set up.
    std::array<eng::WeakRef<eng::GameObject>, 3> listShipWorking{};
    // Decor pieces delivered to each zone's ship under construction.
    std::array<int, 3> listNumPartDecorCompleted{};

    // Parts built on the zone's ship under construction; nothing while the zone has no ship.
    std::optional<int> ShipPartsCompleted(int zone) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline eng::WeakRef<GameManager> instance;
};

}  // namespace qf
