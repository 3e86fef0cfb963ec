#pragma once
#include "engine/routine/Routine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "game/core/YardHud.hpp"

#include <memory>

namespace eng {
class Tween;
}

namespace qf {

class SaleManager;

// The sale-upgrade popup's handlers: it slides the sale yard's row panel in when the sale house
// is tapped and out again from its close button or a press on the yard.
class PopupSaleUpgrade : public eng::Component {
public:
    // The sale yard whose upgrades it shows, handed by its builder.
    eng::WeakRef<SaleManager> saleManager;

    // The yard's HUD, handed by the builder; null once it is gone.
    eng::WeakRef<YardHud> hud;

    static constexpr float kSlide = 1000.0f;
    static constexpr float kSlideSeconds = 0.3f;

    static PopupSaleUpgrade* Instance() { return instance.Get(); }

    // From the tap that opens the popup until a close begins.
    bool isOpen = false;

    // Slides the panel in (the sale house checks whether it may).
    void Open();
    // The close button; nothing until the slide-in has ended.
    void OnClose();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    eng::Routine CoWaitOpen(std::shared_ptr<eng::Tween> slide);
    eng::Routine CoWaitClose(std::shared_ptr<eng::Tween> slide);

    static inline eng::WeakRef<PopupSaleUpgrade> instance;
};

}  // namespace qf
