#include "game/ui/PopupStack.hpp"

#include "engine/scene/GameObject.hpp"
#include "game/ui/PopupBack.hpp"

namespace qf {

namespace {

// The close buttons of a popup: those named so on its panels, one level down.
void ShowCloses(eng::Transform& popup, bool shown) {
    const float scale = shown ? 1.0f : 0.0f;
    for (int i = 0; i < popup.ChildCount(); ++i) {
        if (eng::Transform* close = popup.GetChild(i)->Find("Close")) {
            close->localScale = {scale, scale, 1.0f};
        }
    }
}

}  // namespace

void PopupStack::LateUpdate() {
    eng::Transform& hud = gameObject->transform;
    bool top = true;
    for (int i = hud.ChildCount() - 1; i >= 0; --i) {
        eng::Transform* child = hud.GetChild(i);
        if (!child->gameObject->ActiveSelf() || !child->gameObject->GetComponent<PopupBack>()) {
            continue;
        }
        ShowCloses(*child, top);
        top = false;
    }
}

}  // namespace qf
