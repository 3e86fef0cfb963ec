#pragma once
#include "engine/routine/Routine.hpp"
#include "engine/scene/Component.hpp"

namespace qf {

// Makes a message panel pop in whenever it is shown and shrink away when dismissed.
class TextEffect : public eng::Component {
public:
    static constexpr float kSeconds = 0.3f;

    void OnEnable() override;
    // Shrinks the panel to nothing and hides it 0.3 s later.
    void OnDisappear();
    // Waits out the shrink, then hides the panel (the wait, not the tween's end, hides it).
    eng::Routine CoWaitDisappear();
    // Between OnDisappear and the hide.
    bool IsDisappearing() const { return disappearing; }

private:
    bool disappearing = false;
};

}  // namespace qf
