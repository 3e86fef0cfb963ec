/*
 * Owns a whole engine for each test and drives it by hand. CreateEngine wires the engine to a
 * store over memory and to the fixture's clock, and Restart repeats that with the entries
 * committed so far. The input helpers queue finger and mouse events, and StepFrames runs the
 * frames that let the engine see them. Clock, seed and screen size live in the fixture, so they
 * carry over from one engine to the next.
 */
#include "tests/support/HeadlessFixture.hpp"

#include "engine/physics/Interaction.hpp"
#include "engine/scene/Camera.hpp"

#include <cmath>
#include <stdexcept>

namespace eng::test {

// PrepareEngine is left to SetUp because a virtual call made here would not reach a derived
// fixture's override.
HeadlessFixture::HeadlessFixture() {
    CreateEngine({});
}

HeadlessFixture::~HeadlessFixture() {
    DestroyEngine();
}

void HeadlessFixture::CreateEngine(const std::vector<StoreEntry>& saved) {
    ownedEngine = std::make_unique<Engine>();
    engine = ownedEngine.get();
    engine->log.Capture(true, false);
    auto memory = std::make_unique<MemoryBackend>(saved);
    // Taken before the move below; the store owns the backend from then on.
    backend = memory.get();
    // The store is given the engine's log, so the engine is made first and destroyed last.
    ownedStore = std::make_unique<KeyValueStore>(std::move(memory), engine->log);
    store = ownedStore.get();
    engine->store = store;
    engine->clock = &clock;
    // Seeding again from the same value makes a restarted engine begin the same random sequence.
    engine->random.Seed(seed);
    engine->screen.width = screenWidth;
    engine->screen.height = screenHeight;
    InstallInteraction(*engine);
}

void HeadlessFixture::DestroyEngine() {
    if (engine) {
        // Detached first, so nothing in the engine's teardown can reach the store freed below.
        engine->store = nullptr;
    }
    ownedStore.reset();
    ownedEngine.reset();
    engine = nullptr;
    store = nullptr;
    backend = nullptr;
}

void HeadlessFixture::Restart(bool quit) {
    if (quit) {
        engine->NotifyQuit();
    }
    // Copied out before DestroyEngine, which frees the backend. Pointers a test holds into the old
    // engine dangle after that.
    std::vector<StoreEntry> saved;
    for (const auto& [key, value] : backend->committed) {
        saved.push_back({key, value});
    }
    DestroyEngine();
    CreateEngine(saved);
    PrepareEngine(*engine);
}

void HeadlessFixture::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine->Step(Time::kFixedStep);
        if (clockFollowsFrames) {
            clock.Advance(Time::kFixedStep);
        }
    }
}

void HeadlessFixture::StepSeconds(double seconds) {
    // 2.5 s gives 150 frames; 0.005 s is 0.3 of a frame and gives none.
    StepFrames(static_cast<int>(std::lround(seconds * 60.0)));
}

double HeadlessFixture::StepUntil(const std::function<bool()>& condition, double maxSeconds) {
    const double end = Now() + maxSeconds;
    // Checked before the first step, so a condition that already holds costs no frame. After a
    // timeout the test carries on, with the current time returned.
    while (!condition()) {
        if (Now() > end) {
            ADD_FAILURE() << "condition not reached within " << maxSeconds << " s";
            break;
        }
        StepFrames(1);
    }
    return Now();
}

double HeadlessFixture::Now() const {
    return engine->time.time;
}

void HeadlessFixture::SetScreenSize(int width, int height) {
    // Kept here as well, so Restart gives the next engine the same size.
    screenWidth = width;
    screenHeight = height;
    engine->screen.width = width;
    engine->screen.height = height;
}

void HeadlessFixture::Press(glm::vec2 at, int finger) {
    engine->input.FingerDown(finger, at);
    if (finger == 0) {
        engine->input.MouseMove(at);
        engine->input.MouseButton(0, true);
    }
}

void HeadlessFixture::Move(glm::vec2 to, int finger) {
    engine->input.FingerMove(finger, to);
    if (finger == 0) {
        engine->input.MouseMove(to);
    }
}

void HeadlessFixture::Release(glm::vec2 at, int finger) {
    engine->input.FingerUp(finger, at);
    if (finger == 0) {
        engine->input.MouseMove(at);
        engine->input.MouseButton(0, false);
    }
}

void HeadlessFixture::Tap(glm::vec2 at) {
    Press(at);
    StepFrames(1);
    Release(at);
    StepFrames(1);
}

void HeadlessFixture::TapWorld(const glm::vec3& world) {
    const Camera* camera = Camera::Main(*engine);
    if (!camera) {
        throw std::logic_error("TapWorld needs a camera tagged MainCamera");
    }
    glm::vec3 screen = camera->WorldToScreenPoint(world);
    Tap(glm::vec2(screen));
}

void HeadlessFixture::Drag(glm::vec2 from, glm::vec2 to, int frames) {
    Press(from);
    StepFrames(1);
    for (int i = 1; i <= frames; ++i) {
        // Dragging from 0 to 100 in 4 frames visits 25, 50, 75 and 100. With zero frames the loop
        // and its division are skipped.
        Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
        StepFrames(1);
    }
    Release(to);
    StepFrames(1);
}

void HeadlessFixture::Pinch(glm::vec2 centre, float fromDistance, float toDistance, int frames) {
    auto place = [&](float distance, int finger) {
        // Each finger sits half the distance from the centre: 200 apart around x = 540 puts them
        // at 440 and 640.
        float side = finger == 0 ? -0.5f : 0.5f;
        return centre + glm::vec2(side * distance, 0.0f);
    };
    Press(place(fromDistance, 0), 0);
    Press(place(fromDistance, 1), 1);
    StepFrames(1);
    for (int i = 1; i <= frames; ++i) {
        float d = fromDistance + (toDistance - fromDistance) *
                                     (static_cast<float>(i) / static_cast<float>(frames));
        Move(place(d, 0), 0);
        Move(place(d, 1), 1);
        StepFrames(1);
    }
    Release(place(toDistance, 1), 1);
    Release(place(toDistance, 0), 0);
    StepFrames(1);
}

void HeadlessFixture::PressKey(Key key) {
    engine->input.KeyEvent(key, true);
    StepFrames(1);
    // Sent without a step, so the release waits for the next frame the test runs.
    engine->input.KeyEvent(key, false);
}

void HeadlessFixture::LoadScene(int index) {
    engine->LoadSceneNow(index);
}

}  // namespace eng::test
