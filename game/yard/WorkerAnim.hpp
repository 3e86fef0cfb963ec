#pragma once
#include "engine/scene/Component.hpp"

namespace eng {
class Animator;
}

namespace qf {

// A hammering figure at a workshop: it and its hammer swing at one random pace of their own.
class WorkerAnim : public eng::Component {
public:
    eng::Animator* animWorker = nullptr;
    eng::Animator* animHammer = nullptr;

    void Start() override;
};

}  // namespace qf
