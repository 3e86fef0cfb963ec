#pragma once
#include "engine/core/Engine.hpp"
#include "engine/core/FixedClock.hpp"
#include "engine/input/Input.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/MemoryBackend.hpp"

#include <gtest/gtest.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <memory>

namespace eng::test {

// A test base with a whole engine and no window: a memory store, a fixed clock that moves with
// the frames, a seeded random generator, a 1080 x 1920 screen, the pointer and trigger
// handlers, and time stepped in fixed frames of 1/60 s. Input is injected as the platform
// sends it (the primary finger also as the mouse).
class HeadlessFixture : public ::testing::Test {
protected:
    static constexpr uint64_t kDefaultSeed = 12345;

    HeadlessFixture();
    ~HeadlessFixture() override;

    // Called on every fresh engine (after the constructor's and after each restart), for
    // fixtures that register scenes or build objects. SetUp calls it for the first engine.
    virtual void PrepareEngine(Engine& /*fresh*/) {}
    void SetUp() override { PrepareEngine(*engine); }

    // --- time ---
    void StepFrames(int frames);
    // Whole frames for this many game seconds (rounded to the nearest frame).
    void StepSeconds(double seconds);
    // Frame by frame until the condition holds, at most maxSeconds (a test failure after
    // that); returns the game time it held at.
    double StepUntil(const std::function<bool()>& condition, double maxSeconds = 120.0);
    // The game time in seconds.
    double Now() const;

    // --- the screen ---
    void SetScreenSize(int width, int height);

    // --- pointer input, in screen pixels from the bottom left ---
    // Press and release take effect at the next frame; the helpers below step for you.
    void Press(glm::vec2 at, int finger = 0);
    void Move(glm::vec2 to, int finger = 0);
    void Release(glm::vec2 at, int finger = 0);
    // Press, one frame, release, one frame.
    void Tap(glm::vec2 at);
    // Taps the screen point where the main camera sees a world position.
    void TapWorld(const glm::vec3& world);
    // Press at from, then `frames` frames of even moves to `to`, then release.
    void Drag(glm::vec2 from, glm::vec2 to, int frames);
    // Two fingers on a horizontal line through the centre, moving from one distance apart to
    // another over `frames` frames, then lifted.
    void Pinch(glm::vec2 centre, float fromDistance, float toDistance, int frames);
    // A key pressed for one frame.
    void PressKey(Key key);

    // Loads a scene at once, as the platform does for the first scene.
    void LoadScene(int index);
    // Closes the game and starts a new engine over what the store holds: with quit, the quit
    // hooks run and save first; without, it is a kill (changes not yet committed are lost).
    // The clock keeps its time, so a test can advance it in between for time away.
    void Restart(bool quit = true);

    Engine* engine = nullptr;
    KeyValueStore* store = nullptr;
    MemoryBackend* backend = nullptr;  // owned by the store
    FixedClock clock{DateTime{2026, 1, 1, 12, 0, 0, 0}};
    uint64_t seed = kDefaultSeed;
    // Each frame also moves the clock on by the frame's real length.
    bool clockFollowsFrames = true;

private:
    void CreateEngine(const std::vector<StoreEntry>& saved);
    void DestroyEngine();

    std::unique_ptr<Engine> ownedEngine;
    std::unique_ptr<KeyValueStore> ownedStore;
    int screenWidth = 1080;
    int screenHeight = 1920;
};

}  // namespace eng::test
