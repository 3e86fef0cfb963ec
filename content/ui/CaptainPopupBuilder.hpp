#pragma once

namespace eng {
class Engine;
class Transform;
}  // namespace eng

namespace qf {
class GameUIManager;
class PopupCaptain;
}  // namespace qf

namespace content {

// The captain popup: the slot's title, a portrait in the coat of the captain's boost, the name,
// the boost and what it does, and the hire button or the "Hired" badge. Its panel waits out of
// view below the screen; the popup slides it in and out itself.
class CaptainPopupBuilder {
public:
    static void Build(eng::Engine& engine, eng::Transform* canvas, qf::GameUIManager* ui,
                      qf::PopupCaptain* popup);
};

}  // namespace content
