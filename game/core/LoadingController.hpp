#pragma once
#include "engine/scene/Component.hpp"
#include "game/core/ShipData.hpp"

#include <memory>

namespace qf {

// Writes the ship-type keys once, at the first launch.
class LoadingController : public eng::Component {
public:
    std::shared_ptr<ShipData> shipdata;

    void Start() override;
};

}  // namespace qf
