#pragma once
#include "engine/core/Engine.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/tween/WaitForTween.hpp"

#include <memory>

namespace tweentest {

constexpr float kStep = 1.0f / 60.0f;

inline void Steps(eng::Engine& engine, int count) {
    for (int i = 0; i < count; ++i) {
        engine.Step(kStep);
    }
}

// A routine that awaits a tween and notes the frame it went on in.
class Awaiter : public eng::Component {
public:
    std::shared_ptr<eng::Tween> tween;
    long long resumedAt = -1;

    eng::Routine CoWait() {
        co_await eng::WaitForTween{tween};
        resumedAt = GetTime().frameCount;
    }
};

}  // namespace tweentest
