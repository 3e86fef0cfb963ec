#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

namespace eng {
class Animator;
}

namespace qf {

// The sale house in the yard: a short tap on it opens the sale upgrades; its arrow bobs over
// it to invite one.
class SaleHouseController : public eng::Component {
public:
    // Presses as long as this or longer are camera drags.
    static constexpr float kTapSeconds = 0.3f;
    static constexpr int kTutorialDone = 4;

    static SaleHouseController* Instance() { return instance.Get(); }

    // States "selectnha2" (tapped) and "arrow".
    eng::Animator* anim = nullptr;
    bool isClick = false;
    float timeClick = 0.0f;

    void Play(const char* state);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnMouseUpAsButton() override;

private:
    static inline eng::WeakRef<SaleHouseController> instance;
};

}  // namespace qf
