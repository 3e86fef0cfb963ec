#pragma once
#include "engine/anim/AnimationClip.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Plays named states, each a code-defined clip, on top of an object's rest pose.
// Every late update it writes rest pose + clip offset, so the pose never drifts; when something
// else (a tween, the game) moves a channel the animator drives, that new value becomes the rest
// pose. Disabling the component stops the clip and puts the rest pose back.
class Animator : public Component {
public:
    enum class Culling {
        kAlwaysAnimate,
        // While the engine presents no frames the clip keeps its time and raises its events,
        // but the target stands at its rest pose; the next presented step poses it again at
        // the clip's time. An animator with no events to raise then leaves the frame loop and
        // takes up its time from the clock when frames are shown again or it is asked.
        kCullUpdateTransforms,
        // As kCullUpdateTransforms, and the events of unseen frames are not raised either (for
        // an animator whose events only make something to look at).
        kCullCompletely,
    };

    // Playback rate: 1 is the clip's own pace, 2 twice as fast, 0 frozen (negatives count as 0).
    float speed = 1.0f;
    // Count real steps instead of scaled game time (for HUD animations during a time scale).
    bool useUnscaledTime = false;
    // Set kAlwaysAnimate on an animator whose pose the game itself reads.
    Culling culling = Culling::kCullUpdateTransforms;
    // Receives the colour channel of clips that drive it (the animator knows no images).
    std::function<void(const glm::vec4&)> tintTarget;
    // Called with an event's name when playback passes it (after the pose of that step is set).
    std::function<void(const std::string&)> onEvent;

    // Adds a state; the first state added is the default one. A second state of the same name
    // replaces the clip of the first.
    void AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip);
    bool HasState(std::string_view stateName) const;
    void SetDefaultState(std::string_view stateName);

    // Switches to the state from its start; playing the state that is already playing keeps
    // it running where it is. An unknown name is logged and changes nothing.
    void Play(std::string_view stateName);
    // Switches to the state (or restarts it) at a fraction of its clip, 0 being the start.
    void Play(std::string_view stateName, float normalizedTime);

    // The state playing, or empty before any state was added.
    const std::string& CurrentState() const;
    bool IsPlaying(std::string_view stateName) const;
    // Seconds played in the current state (growing past the clip length when it loops).
    double StateTime() const;
    // Completed cycles plus the fraction of the current one (1 or more: a once clip ended).
    float NormalizedTime() const;
    // A once clip has reached its end and holds its last pose.
    bool IsFinished() const;

    // Moves another object instead of this one (a figure's model child, say).
    void SetTarget(GameObject* target);
    // Takes the target's current pose as the rest pose.
    void CaptureRestPose();
    glm::vec3 RestPosition() const { return basePosition; }
    glm::quat RestRotation() const { return baseRotation; }
    glm::vec3 RestScale() const { return baseScale; }

    // Advances the clip by dt seconds (times speed) and writes the pose; LateUpdate calls it.
    void Advance(float dt) { AdvanceBy(dt); }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
    };

    int FindState(std::string_view stateName) const;
    void Enter(int index, double atSeconds);
    Transform* Target() const;
    void ApplyPose();
    // Writing the pose again would change nothing (a finished once clip, a frozen speed).
    bool PoseUnchanged(const Transform& t, int channels, float at) const;
    // The time within the current clip's cycle: fmod(stateTime, duration) for a loop, computed
    // from the cycles counted so far so a long-running state costs no division.
    double ClipTime();
    void Release(int channels);
    void FireEvents(double from, double to);
    void AdvanceBy(double dt);
    // Resting: the time played since the clock read restClock, at the current speed.
    double RestedTime() const;
    // Nothing of this step would be seen or heard: the loop can leave it out.
    bool CanRest() const;

    std::vector<State> states;
    int defaultState = -1;
    int current = -1;
    const AnimationClip* currentClip = nullptr;  // of the current state, owned by states
    double stateTime = 0.0;
    long long cycles = 0;     // whole cycles of a looping clip played before ClipTime's last answer
    unsigned generation = 0;  // bumped on every state entry, so a listener's Play stops the rest
    // Out of the frame loop while unseen, its time last brought up to date at restClock.
    bool resting = false;
    double restClock = 0.0;

    bool hasTarget = false;
    WeakRef<GameObject> target;
    glm::vec3 basePosition{0.0f};
    glm::quat baseRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 baseScale{1.0f};
    // What this animator last wrote, to tell its own writes from someone else's.
    glm::vec3 writtenPosition{0.0f};
    glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 writtenScale{1.0f};
    int ownedChannels = kChannelNone;
    // The clip time and state entry of the last pose written.
    bool posed = false;
    float posedAt = 0.0f;
    unsigned posedGeneration = 0;
};

}  // namespace eng
