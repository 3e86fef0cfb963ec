#pragma once
#include "engine/scene/Component.hpp"

namespace qf {

// The transport copy of a decor piece: it stands at the zone's dock until the crane's hook (the
// object tagged "crane") touches it, then hangs below the hook's pick point.
class DecorController : public eng::Component {
public:
    static constexpr const char* kHookTag = "crane";

    int workZone = 0;
    // Hangs from the hook.
    bool isMove = false;
    // How far below the pick point it hangs.
    float distance = 0.0f;

    // Stands the copy back at its dock, no longer hanging.
    void ResetAtDock();

    void OnTriggerEnter(eng::Collider* other) override;
    // After the frame's tweens, so the piece keeps up with the hook in the same frame.
    void LateUpdate() override;
};

}  // namespace qf
