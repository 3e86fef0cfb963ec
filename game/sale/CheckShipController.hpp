#pragma once
#include "engine/routine/Routine.hpp"
#include "engine/scene/Component.hpp"

#include <glm/vec3.hpp>

#include <vector>

namespace eng {
class GameObject;
}

namespace qf {

// The inspection over a ship under test: a magnifying glass glides from test point to test
// point while the check board stamps its three marks, in an endless 14 s loop.
class CheckShipController : public eng::Component {
public:
    static constexpr float kCycleSeconds = 14.0f;

    // The magnifying glass.
    eng::GameObject* KinhLup = nullptr;
    // The check board; its child 0 holds the three check marks.
    eng::GameObject* BangCheck = nullptr;
    // Its children, in order, are the test points.
    eng::GameObject* RootPath = nullptr;
    std::vector<glm::vec3> TestPointPosition;

    // Shows the glass and the board, then starts the loop.
    eng::Routine XuatHien();
    // One cycle of the loop (14 s); its last stamps run on into the next cycle.
    eng::Routine StarTest();
    eng::Routine CoTestLoop();
    // Bobs a target's local y between two heights without end.
    void MovePingPongY(eng::GameObject* target, float from, float to);
    // Shrinks the glass and the board away.
    void AnDi();
    // Stamps check mark k (it stays shown).
    void StampMark(int k);

    void Start() override;
    // Each press of the keyboard's Q starts an extra cycle beside the loop.
    void Update() override;

private:
    void PopIn(eng::GameObject* object);
    // The marks' own scales, which every stamp returns to.
    std::vector<glm::vec3> markScales;
};

}  // namespace qf
