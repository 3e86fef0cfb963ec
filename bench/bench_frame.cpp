// Cost of one engine step of a busy yard: 1,000 live tweens (walks along paths facing their way,
// moves, fills) and 1,000 routines waiting for them. Goal: under 20 microseconds, and no heap
// allocation in a steady frame. The same yard without tweens shows the engine's own share, and
// tearing the busy yard down (as a scene load does) shows that stopping routines stays linear.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/tween/WaitForTween.hpp"

namespace {

std::atomic<long long> allocations{0};

constexpr int kWorkers = 1000;
constexpr float kLongWalk = 1.0e6f;  // long enough that nothing ends while the benchmark runs

// A worker that waits for its walk to end, as the game's build cycle does.
class Walker : public eng::Component {
public:
    std::shared_ptr<eng::Tween> walk;
    eng::Routine CoWaitWalk() { co_await eng::WaitForTween{walk}; }
};

// Half the workers walk a four-point path facing their way, a quarter move, a quarter fill a bar.
void BuildYard(eng::Engine& engine, std::vector<float>& fills, bool withTweens) {
    fills.assign(kWorkers, 0.0f);
    for (int i = 0; i < kWorkers; ++i) {
        eng::GameObject* o = engine.CreateGameObject("worker");
        o->transform.SetPosition({static_cast<float>(i % 40), 0.0f, static_cast<float>(i / 40)});
        auto* walker = o->AddComponent<Walker>();
        if (!withTweens) {
            continue;
        }
        const glm::vec3 p = o->transform.Position();
        switch (i % 4) {
            case 0:
            case 1: {
                std::vector<glm::vec3> route = {p + glm::vec3(5, 0, 0), p + glm::vec3(5, 0, 5),
                                                p + glm::vec3(5, 2, 9), p + glm::vec3(0, 2, 9)};
                auto path = engine.tweens.Path(o->transform, route, kLongWalk);
                path->SetLookAhead(0.0f).SetEase(eng::Ease::Linear);
                walker->walk = path;
                break;
            }
            case 2:
                walker->walk =
                    engine.tweens.LocalMove(o->transform, p + glm::vec3(0, 0, 50), kLongWalk);
                break;
            default: {
                float* fill = &fills[static_cast<size_t>(i)];
                walker->walk = engine.tweens.To<float>(
                    [fill] { return *fill; }, [fill](float v) { *fill = v; }, 1.0f, kLongWalk);
                walker->walk->SetTarget(*walker).SetEase(eng::Ease::Linear);
            }
        }
        walker->StartCoroutine(walker->CoWaitWalk());
    }
}

void RunSteps(benchmark::State& state, bool withTweens) {
    eng::Engine engine;
    std::vector<float> fills;
    BuildYard(engine, fills, withTweens);
    for (int i = 0; i < 10; ++i) {
        engine.Step(eng::Time::kFixedStep);  // starts, first tween frames, list growth
    }
    const long long before = allocations.load();
    long long steps = 0;
    for (auto _ : state) {
        engine.Step(eng::Time::kFixedStep);
        ++steps;
    }
    state.counters["allocs/step"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(steps);
    state.counters["tweens"] = static_cast<double>(engine.tweens.Count());
    state.counters["routines"] = static_cast<double>(engine.routines.Count());
}

void BM_EngineStep1000TweensAnd1000Waits(benchmark::State& state) {
    RunSteps(state, true);
}
BENCHMARK(BM_EngineStep1000TweensAnd1000Waits)->Unit(benchmark::kMicrosecond);

void BM_EngineStepSameYardWithoutTweens(benchmark::State& state) {
    RunSteps(state, false);
}
BENCHMARK(BM_EngineStepSameYardWithoutTweens)->Unit(benchmark::kMicrosecond);

void BM_EngineTeardownWith1000Waits(benchmark::State& state) {
    std::vector<float> fills;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<eng::Engine>();
        BuildYard(*engine, fills, true);
        engine->Step(eng::Time::kFixedStep);
        state.ResumeTiming();
        engine.reset();  // every component stops its routines as it goes
    }
}
BENCHMARK(BM_EngineTeardownWith1000Waits)->Unit(benchmark::kMillisecond);

}  // namespace

// Counts heap allocations so the benchmark shows whether a steady frame allocates.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

BENCHMARK_MAIN();
