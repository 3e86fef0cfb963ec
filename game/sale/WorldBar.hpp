#pragma once
#include "engine/scene/Component.hpp"

namespace eng {
class GameObject;
}

namespace qf {

// A progress bar standing in the yard: its fill object grows from the bar's left end to its
// right end as the fill amount goes from 0 to 1.
class WorldBar : public eng::Component {
public:
    // The fill object, modelled one unit long and centred on its origin, under the bar.
    eng::GameObject* fill = nullptr;
    // The bar's inner length, in its local x.
    float length = 1.0f;

    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount);

    void Awake() override;

private:
    float fillAmount = 1.0f;
};

}  // namespace qf
