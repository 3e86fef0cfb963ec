#pragma once
#include "engine/routine/Routine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

#include <glm/vec3.hpp>

#include <vector>

namespace eng {
class Animator;
}

namespace qf {

class GameManager;

// One of the four workers who walk out along their zone's line and celebrate a launch, then
// walk back and leave; worker k stops k places short of the line's end.
class WorkerCelebController : public eng::Component {
public:
    // The yard's manager, handed by the sale yard that sent the worker.
    eng::WeakRef<GameManager> gameManager;

    static constexpr float kWalkSeconds = 4.0f;
    static constexpr float kCelebSeconds = 5.0f;

    int workZone = 0;
    int numWork = 0;
    // States "walk" and "celeb".
    eng::Animator* anim = nullptr;
    std::vector<glm::vec3> listWorkingPath;
    std::vector<glm::vec3> listReturnPath;

    void Start() override;

private:
    eng::Routine CoCelebrate();
    void Play(const char* state);
};

}  // namespace qf
