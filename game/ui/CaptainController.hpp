#pragma once
#include "engine/scene/Component.hpp"

namespace qf {

// One captain slot of the map (0..2 the zones' foremen, 3 the sale yard) and the boosts its
// captain gives: fractions added to the zone's speed factor and income multiplier. A vacant
// slot boosts nothing.
class CaptainController : public eng::Component {
public:
    int slot = 0;
    bool isHired = false;
    float boostSpeed = 0.0f;
    float boostIncome = 0.0f;
};

}  // namespace qf
