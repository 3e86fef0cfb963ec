#pragma once
#include "engine/routine/Routine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

namespace eng {
class Animator;
}

namespace qf {

class SaleManager;

// The buyer of one sale: walks up from where customers appear to the test place it serves,
// talks for 2 s and is gone as the ship sets sail.
class CustomerController : public eng::Component {
public:
    // The sale yard that sent the customer.
    eng::WeakRef<SaleManager> saleManager;

    static constexpr float kTalkSeconds = 2.0f;

    // States "walk" and "talk".
    eng::Animator* anim = nullptr;
    int numParking = 0;
    // Scene units per second.
    float speed = 1.5f;

    void Start() override;

private:
    eng::Routine CoWalk();
};

}  // namespace qf
