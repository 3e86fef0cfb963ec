#include "game/ui/FollowAlpha.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Graphic.hpp"

namespace qf {

void FollowAlpha::LateUpdate() {
    if (!GetEngine().presenting) {
        RestWhileUnseen();  // an alpha is only seen; the first shown frame takes it up again
        return;
    }
    eng::Transform* parent = gameObject->transform.Parent();
    const eng::Graphic* source =
        parent ? parent->gameObject->GetComponent<eng::Graphic>() : nullptr;
    auto* own = gameObject->GetComponent<eng::Graphic>();
    if (!source || !own) {
        return;
    }
    own->color.a = source->color.a;
}

}  // namespace qf
