#pragma once
#include "engine/scene/Object.hpp"
#include "game/core/PressTimedComponent.hpp"

namespace eng {
class Animator;
}

namespace qf {

class SaleManager;

// The sale house in the yard: a short tap on it opens the sale upgrades; its arrow bobs over
// it to invite one.
class SaleHouseController : public PressTimedComponent {
public:
    // The sale yard of the house, handed by its builder.
    eng::WeakRef<SaleManager> saleManager;

    // Presses as long as this or longer are camera drags.
    static constexpr float kTapSeconds = 0.3f;

    static SaleHouseController* Instance() { return instance.Get(); }

    // States "selectnha2" (tapped) and "arrow".
    eng::Animator* anim = nullptr;

    void Play(const char* state);

    void Start() override;
    void OnDestroy() override;
    void OnMouseUpAsButton() override;

private:
    static inline eng::WeakRef<SaleHouseController> instance;
};

}  // namespace qf
