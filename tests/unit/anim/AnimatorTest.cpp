#include "engine/anim/Animator.hpp"
#include "engine/anim/ClipLibrary.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace {

using eng::AnimationClip;
using eng::Animator;
using eng::ClipLibrary;
using eng::PoseOffset;

// A clip whose offset is its own time on x, so a test reads the play head from the position.
std::shared_ptr<AnimationClip> Ramp(float duration, bool loop) {
    return std::make_shared<AnimationClip>("ramp", duration, loop, eng::kChannelPosition,
                                           [](float t) {
                                               PoseOffset p;
                                               p.position.x = t;
                                               return p;
                                           });
}

struct AnimatorFixture : ::testing::Test {
    void SetUp() override {
        engine.log.Capture(true, false);
        object = engine.CreateGameObject("figure");
        object->transform.localPosition = {10.0f, 0.0f, 0.0f};
        anim = object->AddComponent<Animator>();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Step(kDt);
        }
    }
    float X() const { return object->transform.localPosition.x; }

    static constexpr float kDt = 0.1f;
    eng::Engine engine;
    eng::GameObject* object = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorFixture, SwitchesStatesAndScalesTimeBySpeed) {
    anim->AddState("walk", Ramp(10.0f, true));
    anim->AddState("work", Ramp(10.0f, true));
    EXPECT_EQ(anim->CurrentState(), "walk");  // the first state is the default
    Steps(3);
    EXPECT_NEAR(X(), 10.3f, 1e-4f);

    anim->Play("work");
    EXPECT_TRUE(anim->IsPlaying("work"));
    Steps(1);
    EXPECT_NEAR(X(), 10.1f, 1e-4f);  // a new state starts from its beginning

    anim->speed = 2.5f;
    Steps(2);
    EXPECT_NEAR(X(), 10.6f, 1e-4f);
    anim->speed = 0.0f;
    Steps(5);
    EXPECT_NEAR(X(), 10.6f, 1e-4f);
    anim->speed = -3.0f;  // no running backwards
    Steps(1);
    EXPECT_NEAR(X(), 10.6f, 1e-4f);
}

TEST_F(AnimatorFixture, PlayingTheCurrentStateKeepsItRunningUnlessRestartedExplicitly) {
    anim->AddState("lock_ready", Ramp(10.0f, true));
    anim->AddState("idle", Ramp(10.0f, true));
    anim->Play("lock_ready");
    for (int i = 0; i < 4; ++i) {
        anim->Play("lock_ready");  // the HUD asks for it every time money comes in
        Steps(1);
    }
    EXPECT_NEAR(X(), 10.4f, 1e-4f);
    anim->Play("lock_ready", 0.0f);
    Steps(1);
    EXPECT_NEAR(X(), 10.1f, 1e-4f);
    anim->Play("idle", 0.5f);
    Steps(1);
    EXPECT_NEAR(X(), 15.1f, 1e-4f);

    anim->Play("missing");
    EXPECT_TRUE(anim->IsPlaying("idle"));
    EXPECT_TRUE(engine.log.Contains("Animator on 'figure': no state 'missing'"));
}

TEST_F(AnimatorFixture, OnceClipsHoldTheirEndAndLoopsWrap) {
    anim->AddState("once", Ramp(0.5f, false));
    anim->AddState("loop", Ramp(0.5f, true));
    Steps(8);
    EXPECT_NEAR(X(), 10.5f, 1e-4f);
    EXPECT_TRUE(anim->IsFinished());
    EXPECT_FLOAT_EQ(anim->NormalizedTime(), 1.0f);
    anim->Play("loop");
    Steps(7);  // 0.7 s into a 0.5 s loop
    EXPECT_NEAR(X(), 10.2f, 1e-4f);
    EXPECT_FALSE(anim->IsFinished());
}

TEST_F(AnimatorFixture, WritesRestPlusOffsetWithoutDriftAndFollowsOutsideMoves) {
    anim->AddState("bob", ClipLibrary::Bob(1.0f, 1.0f));
    object->transform.localScale = glm::vec3(2.0f);
    // Many cycles at an awkward step: the pose comes back to the rest exactly each period.
    for (int i = 0; i < 600; ++i) {
        engine.Step(1.0f / 60.0f);
    }
    EXPECT_NEAR(object->transform.localPosition.y, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(object->transform.localPosition.x, 10.0f);
    EXPECT_FLOAT_EQ(object->transform.localScale.x, 2.0f);  // a channel the clip leaves alone

    // A walk tween moves the object: the bob now rides on the new place.
    object->transform.localPosition = {-4.0f, 3.0f, 1.0f};
    for (int i = 0; i < 30; ++i) {
        engine.Step(1.0f / 60.0f);
    }
    EXPECT_NEAR(object->transform.localPosition.y, 4.0f, 1e-3f);  // rest 3 + top of the bob
    EXPECT_EQ(anim->RestPosition(), glm::vec3(-4.0f, 3.0f, 1.0f));

    // Disabling puts the object back at its rest pose; enabling starts the state afresh.
    anim->SetEnabled(false);
    EXPECT_EQ(object->transform.localPosition, glm::vec3(-4.0f, 3.0f, 1.0f));
    engine.Step(0.25f);
    EXPECT_EQ(object->transform.localPosition, glm::vec3(-4.0f, 3.0f, 1.0f));
    anim->SetEnabled(true);
    engine.Step(0.5f);
    EXPECT_NEAR(object->transform.localPosition.y, 4.0f, 1e-3f);
}

TEST_F(AnimatorFixture, AHeldPoseStillFollowsOutsideMovesAndANewRestPose) {
    PoseOffset up;
    up.position.y = 2.0f;
    anim->AddState("gate", ClipLibrary::Move(PoseOffset{}, up, 0.5f, eng::kChannelPosition));
    Steps(10);  // long past the end: the pose is held
    EXPECT_EQ(object->transform.localPosition, glm::vec3(10.0f, 2.0f, 0.0f));
    object->transform.localPosition.x = 3.0f;  // moved by someone else: the new rest
    Steps(2);
    EXPECT_EQ(object->transform.localPosition, glm::vec3(3.0f, 4.0f, 0.0f));
    Steps(2);
    EXPECT_EQ(object->transform.localPosition, glm::vec3(3.0f, 4.0f, 0.0f));
    anim->CaptureRestPose();  // the held pose itself becomes the rest
    Steps(1);
    EXPECT_EQ(object->transform.localPosition, glm::vec3(3.0f, 6.0f, 0.0f));
    anim->speed = 0.0f;
    Steps(3);
    EXPECT_EQ(object->transform.localPosition, glm::vec3(3.0f, 6.0f, 0.0f));
    anim->SetEnabled(false);
    EXPECT_EQ(object->transform.localPosition, glm::vec3(3.0f, 4.0f, 0.0f));
}

TEST_F(AnimatorFixture, SwitchingToAClipOfOtherChannelsRestoresTheOnesLeftBehind) {
    anim->AddState("hop", ClipLibrary::Bob(1.0f, 1.0f));
    anim->AddState("turn", ClipLibrary::Nod(30.0f, 1.0f));
    engine.Step(0.5f);
    EXPECT_NEAR(object->transform.localPosition.y, 1.0f, 1e-4f);
    anim->Play("turn");
    engine.Step(0.5f);
    EXPECT_EQ(object->transform.localPosition, glm::vec3(10.0f, 0.0f, 0.0f));
    EXPECT_NEAR(object->transform.LocalEulerAngles().x, 30.0f, 1e-3f);
}

TEST_F(AnimatorFixture, AnimatesATargetChildAndTint) {
    eng::GameObject* child = engine.CreateGameObject("model", &object->transform);
    glm::vec4 tint{0.0f};
    anim->SetTarget(child);
    anim->tintTarget = [&](const glm::vec4& c) { tint = c; };
    anim->AddState("flash", ClipLibrary::Flash({1, 1, 1, 1}, {1, 0, 0, 1}, 1.0f));
    anim->AddState("hop", ClipLibrary::Bob(1.0f, 1.0f));
    engine.Step(0.5f);
    EXPECT_EQ(tint, glm::vec4(1, 0, 0, 1));
    anim->Play("hop");
    engine.Step(0.5f);
    EXPECT_EQ(tint, glm::vec4(1.0f));  // the tint is handed back when no clip drives it
    EXPECT_NEAR(child->transform.localPosition.y, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(object->transform.localPosition.x, 10.0f);
}

TEST_F(AnimatorFixture, EventsFireOncePerPassEvenAtHighSpeed) {
    auto clip = Ramp(1.0f, true);
    clip->AddEvent(0.5f, "strike");
    anim->AddState("hammer", clip);
    std::vector<double> at;
    anim->onEvent = [&](const std::string& name) {
        EXPECT_EQ(name, "strike");
        at.push_back(engine.time.time);
    };
    Steps(24);  // 2.4 s: strikes at 0.5 and 1.5
    EXPECT_EQ(at.size(), 2u);
    Steps(2);
    EXPECT_EQ(at.size(), 3u);
    EXPECT_NEAR(at.back(), 2.5, 0.01);  // reported on the step that reaches 2.5

    at.clear();
    anim->speed = 30.0f;  // three cycles in one step
    Steps(1);
    EXPECT_EQ(at.size(), 3u);

    // A once clip reports an event at its very end, and only once.
    auto once = Ramp(0.3f, false);
    once->AddEvent(0.3f, "done");
    anim->AddState("once", once);
    anim->speed = 1.0f;
    std::vector<std::string> names;
    anim->onEvent = [&](const std::string& name) { names.push_back(name); };
    anim->Play("once");
    Steps(10);
    EXPECT_EQ(names, std::vector<std::string>{"done"});
}

TEST_F(AnimatorFixture, AListenerThatSwitchesStateStopsTheOldClipsEvents) {
    auto clip = Ramp(1.0f, true);
    clip->AddEvent(0.2f, "a").AddEvent(0.4f, "b");
    anim->AddState("first", clip);
    anim->AddState("second", ClipLibrary::Still());
    std::vector<std::string> names;
    anim->onEvent = [&](const std::string& name) {
        names.push_back(name);
        anim->Play("second");
    };
    engine.Step(0.5f);
    EXPECT_EQ(names, std::vector<std::string>{"a"});
    EXPECT_TRUE(anim->IsPlaying("second"));
}

TEST_F(AnimatorFixture, LongLoopsPoseExactlyAsTheClipAtTheWrappedTime) {
    // One turning axis and a rise, three axes at once, and a turn with a rest in each cycle.
    std::vector<ClipLibrary::Clip> clips = {ClipLibrary::WalkSway(7.0f, 0.05f, 0.35f),
                                            ClipLibrary::Wiggle(12.0f, 0.9f, {1.0f, 2.0f, 3.0f}),
                                            ClipLibrary::HammerSwing()};
    const glm::quat rest = glm::angleAxis(0.3f, glm::vec3(0.0f, 1.0f, 0.0f));
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip->Name());
        eng::GameObject* figure = engine.CreateGameObject("walker");
        figure->transform.localPosition = {1.0f, 2.0f, 3.0f};
        figure->transform.localRotation = rest;
        auto* walker = figure->AddComponent<Animator>();
        walker->AddState("loop", clip);
        walker->speed = 0.73f;
        for (int i = 0; i < 20000; ++i) {
            engine.Step(1.0f / 60.0f);
            if (i % 997 != 0) {
                continue;
            }
            double at = std::fmod(walker->StateTime(), static_cast<double>(clip->Duration()));
            PoseOffset p = clip->Sample(static_cast<float>(at));
            const eng::Transform& t = figure->transform;
            if (clip->Channels() & eng::kChannelPosition) {
                EXPECT_EQ(t.localPosition, glm::vec3(1.0f, 2.0f, 3.0f) + p.position);
            }
            EXPECT_EQ(t.localRotation, rest * glm::quat(glm::radians(p.eulerDegrees)));
        }
        engine.Destroy(figure);
    }
}

TEST_F(AnimatorFixture, UnpresentedFramesKeepTimeAndEventsWithTheTargetAtRestUntilShownAgain) {
    auto clip = Ramp(1.0f, true);
    clip->AddEvent(0.5f, "strike");
    anim->AddState("hammer", clip);
    anim->AddState("scale", ClipLibrary::Pulse());
    int strikes = 0;
    anim->onEvent = [&](const std::string&) { ++strikes; };
    // A twin that always animates, stepped alongside as the reference.
    eng::GameObject* twin = engine.CreateGameObject("twin");
    twin->transform.localPosition = {10.0f, 0.0f, 0.0f};
    auto* always = twin->AddComponent<Animator>();
    always->culling = Animator::Culling::kAlwaysAnimate;
    always->AddState("hammer", clip);
    always->AddState("scale", ClipLibrary::Pulse());

    Steps(2);
    EXPECT_NEAR(X(), 10.2f, 1e-4f);
    engine.presenting = false;
    Steps(4);
    EXPECT_EQ(X(), 10.0f);  // at rest
    EXPECT_NEAR(twin->transform.localPosition.x, 10.6f, 1e-4f);
    EXPECT_EQ(strikes, 1);  // the strike at 0.5 s was still raised
    EXPECT_NEAR(anim->StateTime(), 0.6, 1e-6);
    // Shown again, in the same clip or after a switch to a clip of another channel, the pose is
    // exactly the one of the animator that never stopped.
    engine.presenting = true;
    Steps(1);
    EXPECT_EQ(object->transform.localPosition, twin->transform.localPosition);
    engine.presenting = false;
    Steps(3);
    anim->Play("scale");
    always->Play("scale");
    Steps(2);
    engine.presenting = true;
    Steps(1);
    EXPECT_EQ(object->transform.localPosition, twin->transform.localPosition);
    EXPECT_EQ(object->transform.localScale, twin->transform.localScale);
    // Moved by someone else while unseen: the move becomes the rest pose.
    engine.presenting = false;
    anim->Play("hammer");
    Steps(2);
    object->transform.localPosition.z = 4.0f;
    engine.presenting = true;
    Steps(1);
    EXPECT_EQ(object->transform.localPosition,
              glm::vec3(10.0f + static_cast<float>(anim->StateTime()), 0.0f, 4.0f));
}

// Counts the frame loop's calls, to tell a resting animator from one that is stepped.
struct CountingAnimator : Animator {
    int lateUpdates = 0;
    void LateUpdate() override {
        ++lateUpdates;
        Animator::LateUpdate();
    }
};

TEST_F(AnimatorFixture, UnseenWithNothingToRaiseItLeavesTheLoopAndTakesUpItsTimeWhenShown) {
    eng::GameObject* other = engine.CreateGameObject("resting");
    other->transform.localPosition = {10.0f, 0.0f, 0.0f};
    auto* rester = other->AddComponent<CountingAnimator>();
    rester->AddState("hammer", Ramp(1.0f, true));
    rester->AddState("once", Ramp(0.5f, false));
    anim->culling = Animator::Culling::kAlwaysAnimate;  // the reference, stepped every frame
    anim->AddState("hammer", Ramp(1.0f, true));
    anim->AddState("once", Ramp(0.5f, false));

    Steps(2);
    engine.presenting = false;
    Steps(1);  // the first unseen step puts the target at rest and leaves the loop
    const int before = rester->lateUpdates;
    Steps(30);
    EXPECT_EQ(rester->lateUpdates, before);
    EXPECT_EQ(other->transform.localPosition.x, 10.0f);
    EXPECT_NEAR(rester->StateTime(), anim->StateTime(), 1e-6);
    rester->speed = 2.0f;  // a pace set while resting counts for the whole rest
    anim->speed = 2.0f;
    engine.presenting = true;
    Steps(1);
    EXPECT_GT(rester->lateUpdates, before);
    EXPECT_NEAR(rester->StateTime(), anim->StateTime() + 3.0, 1e-6);

    // A once clip entered while resting rests at its end; enabled anew, it counts again.
    rester->speed = anim->speed = 1.0f;
    engine.presenting = false;
    Steps(1);
    rester->Play("once");
    Steps(20);
    EXPECT_TRUE(rester->IsFinished());
    EXPECT_DOUBLE_EQ(rester->StateTime(), 0.5);
    rester->SetEnabled(false);
    rester->SetEnabled(true);
    Steps(2);
    EXPECT_NEAR(rester->StateTime(), 0.2, 1e-6);
    EXPECT_FALSE(rester->IsFinished());
}

TEST_F(AnimatorFixture, CulledCompletelyItRaisesNoEventsOfUnseenFrames) {
    auto clip = Ramp(1.0f, true);
    clip->AddEvent(0.5f, "strike");
    anim->AddState("hammer", clip);
    anim->culling = Animator::Culling::kCullCompletely;
    int strikes = 0;
    anim->onEvent = [&](const std::string&) { ++strikes; };
    Steps(6);
    EXPECT_EQ(strikes, 1);
    engine.presenting = false;
    Steps(30);
    EXPECT_EQ(strikes, 1);
    engine.presenting = true;
    Steps(10);  // shown again, the next strike of its time is heard
    EXPECT_EQ(strikes, 2);
    EXPECT_NEAR(anim->StateTime(), 4.6, 1e-6);
}

TEST(ClipLibraryTest, LoopingClipsStartAndEndAtTheRestPose) {
    std::vector<ClipLibrary::Clip> loops = {
        ClipLibrary::Idle(),      ClipLibrary::Bob(),      ClipLibrary::Pulse(),
        ClipLibrary::Wiggle(),    ClipLibrary::WalkSway(), ClipLibrary::HammerSwing(),
        ClipLibrary::Celebrate(), ClipLibrary::Nod(),
    };
    for (const auto& clip : loops) {
        SCOPED_TRACE(clip->Name());
        ASSERT_TRUE(clip->Loops());
        for (float t : {0.0f, clip->Duration() - 1e-4f}) {
            PoseOffset p = clip->Sample(t);
            EXPECT_NEAR(glm::length(p.position), 0.0f, 2e-3f);
            EXPECT_NEAR(glm::length(p.eulerDegrees), 0.0f, 0.1f);
            EXPECT_NEAR(glm::length(p.scale - glm::vec3(1.0f)), 0.0f, 2e-3f);
        }
    }
    EXPECT_EQ(ClipLibrary::HammerSwing()->Events().size(), 1u);
    EXPECT_NEAR(ClipLibrary::Appear()->Sample(10.0f).scale.x, 1.0f, 1e-4f);
    EXPECT_NEAR(ClipLibrary::Appear()->Sample(0.0f).scale.x, 0.0f, 1e-4f);
    EXPECT_NEAR(ClipLibrary::Vanish()->Sample(10.0f).scale.x, 0.0f, 1e-4f);
    EXPECT_THROW(AnimationClip("bad", 0.0f, true, 0, [](float) { return PoseOffset{}; }),
                 std::invalid_argument);
}

}  // namespace
