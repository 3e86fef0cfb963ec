#include "engine/anim/Animator.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// A frame that spans more cycles than this (a huge speed after a stall) reports only the last
// ones' events rather than a flood.
constexpr double kMaxEventCycles = 4.0;
// Below this many cycles, cycles * duration is exact in a double (a float duration has 24
// significant bits), so stateTime - cycles * duration is exactly what fmod gives.
constexpr long long kExactCycles = 1LL << 28;

// glm's quaternion from Euler angles in radians, without the sine and cosine of zero angles
// (cos 0 is 1 and sin of a signed zero is that zero, so the result is the same to the bit).
glm::quat EulerToQuat(const glm::vec3& radians) {
    glm::vec3 half = radians * 0.5f;
    glm::vec3 c(1.0f);
    glm::vec3 s = half;
    for (int i = 0; i < 3; ++i) {
        if (half[i] != 0.0f) {
            c[i] = std::cos(half[i]);
            s[i] = std::sin(half[i]);
        }
    }
    glm::quat q;
    q.w = c.x * c.y * c.z + s.x * s.y * s.z;
    q.x = s.x * c.y * c.z - c.x * s.y * s.z;
    q.y = c.x * s.y * c.z + s.x * c.y * s.z;
    q.z = c.x * c.y * s.z - s.x * s.y * c.z;
    return q;
}
}  // namespace

void Animator::AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip) {
    if (!clip) {
        GetLog().Write("Animator on '" + gameObject->name + "': state '" + stateName +
                       "' has no clip");
        return;
    }
    int existing = FindState(stateName);
    if (existing >= 0) {
        states[static_cast<size_t>(existing)].clip = std::move(clip);
        if (existing == current) {
            Enter(current, 0.0);
        }
        return;
    }
    states.push_back({std::move(stateName), std::move(clip)});
    if (defaultState < 0) {
        defaultState = 0;
    }
    if (current < 0) {
        Enter(defaultState, 0.0);
    }
}

bool Animator::HasState(std::string_view stateName) const {
    return FindState(stateName) >= 0;
}

void Animator::SetDefaultState(std::string_view stateName) {
    int index = FindState(stateName);
    if (index < 0) {
        GetLog().Write("Animator on '" + gameObject->name + "': no state '" +
                       std::string(stateName) + "'");
        return;
    }
    defaultState = index;
}

void Animator::Play(std::string_view stateName) {
    int index = FindState(stateName);
    if (index < 0) {
        GetLog().Write("Animator on '" + gameObject->name + "': no state '" +
                       std::string(stateName) + "'");
        return;
    }
    if (index != current) {
        Enter(index, 0.0);
    }
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    int index = FindState(stateName);
    if (index < 0) {
        GetLog().Write("Animator on '" + gameObject->name + "': no state '" +
                       std::string(stateName) + "'");
        return;
    }
    float fraction = std::isfinite(normalizedTime) ? std::max(normalizedTime, 0.0f) : 0.0f;
    Enter(index,
          static_cast<double>(fraction) * states[static_cast<size_t>(index)].clip->Duration());
}

const std::string& Animator::CurrentState() const {
    static const std::string kNone;
    return current >= 0 ? states[static_cast<size_t>(current)].name : kNone;
}

bool Animator::IsPlaying(std::string_view stateName) const {
    return current >= 0 && states[static_cast<size_t>(current)].name == stateName;
}

float Animator::NormalizedTime() const {
    if (current < 0) {
        return 0.0f;
    }
    return static_cast<float>(StateTime() / states[static_cast<size_t>(current)].clip->Duration());
}

bool Animator::IsFinished() const {
    if (current < 0) {
        return false;
    }
    const AnimationClip& clip = *states[static_cast<size_t>(current)].clip;
    return !clip.Loops() && StateTime() >= clip.Duration();
}

void Animator::SetTarget(GameObject* newTarget) {
    Release(ownedChannels);
    hasTarget = newTarget != nullptr && newTarget != gameObject;
    posed = false;
    target = hasTarget ? WeakRef<GameObject>(newTarget) : WeakRef<GameObject>();
}

void Animator::CaptureRestPose() {
    posed = false;
    if (Transform* t = Target()) {
        basePosition = t->localPosition;
        baseRotation = t->localRotation;
        baseScale = t->localScale;
        writtenPosition = basePosition;
        writtenRotation = baseRotation;
        writtenScale = baseScale;
    }
}

void Animator::AdvanceBy(double dt) {
    if (current < 0) {
        return;
    }
    float rate = std::isfinite(speed) ? std::max(speed, 0.0f) : 0.0f;
    double step = std::isfinite(dt) ? std::max(dt, 0.0) * rate : 0.0;
    double from = stateTime;
    stateTime += step;
    const bool seen = GetEngine().presenting;
    if (culling == Culling::kAlwaysAnimate || seen) {
        ApplyPose();
    } else if (ownedChannels != kChannelNone) {
        Release(ownedChannels);  // unseen, the target rests; the next shown step poses it anew
        posed = false;
    }
    if (onEvent && !currentClip->Events().empty() && step > 0.0 &&
        (seen || culling != Culling::kCullCompletely)) {
        FireEvents(from, stateTime);
    }
    // A once clip rests at its end; the state may have changed inside a listener.
    if (current >= 0 && !currentClip->Loops()) {
        stateTime = std::min(stateTime, static_cast<double>(currentClip->Duration()));
    }
}

void Animator::OnEnable() {
    int index = current >= 0 ? current : defaultState;
    if (index >= 0) {
        Enter(index, 0.0);
    }
}

void Animator::OnDisable() {
    Release(ownedChannels);
}

void Animator::LateUpdate() {
    const Time& time = GetTime();
    const double dt = useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
    if (resting) {
        // Back in the loop: the unseen frames before this one count at once and raise nothing.
        stateTime += std::max(RestedTime() - dt * std::max(speed, 0.0f), 0.0);
        resting = false;
        if (current >= 0 && !currentClip->Loops()) {
            stateTime = std::min(stateTime, static_cast<double>(currentClip->Duration()));
        }
    }
    AdvanceBy(dt);
    if (CanRest()) {
        resting = true;
        restClock = GetTime().Clock(useUnscaledTime);
        RestWhileUnseen();
    }
}

double Animator::RestedTime() const {
    if (!resting || !std::isfinite(speed)) {
        return 0.0;
    }
    return std::max(GetTime().Clock(useUnscaledTime) - restClock, 0.0) * std::max(speed, 0.0f);
}

bool Animator::CanRest() const {
    if (GetEngine().presenting || culling == Culling::kAlwaysAnimate) {
        return false;
    }
    const bool raisesEvents = current >= 0 && onEvent && !currentClip->Events().empty();
    return culling == Culling::kCullCompletely || !raisesEvents;
}

double Animator::StateTime() const {
    double t = stateTime + RestedTime();
    if (current >= 0 && !currentClip->Loops()) {
        t = std::min(t, static_cast<double>(currentClip->Duration()));
    }
    return t;
}

int Animator::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Animator::Enter(int index, double atSeconds) {
    if (resting) {
        restClock = GetTime().Clock(useUnscaledTime);  // the new state counts from now
    }
    current = index;
    currentClip = states[static_cast<size_t>(index)].clip.get();
    stateTime = atSeconds;
    cycles = 0;
    ++generation;
}

Transform* Animator::Target() const {
    if (hasTarget) {
        GameObject* o = target.Get();
        return o ? &o->transform : nullptr;
    }
    return transform;
}

void Animator::ApplyPose() {
    Transform* t = Target();
    if (!t) {
        return;
    }
    const int channels = currentClip->Channels();
    const float at = static_cast<float>(ClipTime());
    if (PoseUnchanged(*t, channels, at)) {
        return;
    }
    // A channel taken over now, or moved by someone else since our last write, rests where it is.
    auto rebase = [&](int channel) { return (channels & channel) && (!(ownedChannels & channel)); };
    if (rebase(kChannelPosition) ||
        ((ownedChannels & kChannelPosition) && t->localPosition != writtenPosition)) {
        basePosition = t->localPosition;
    }
    if (rebase(kChannelRotation) ||
        ((ownedChannels & kChannelRotation) && t->localRotation != writtenRotation)) {
        baseRotation = t->localRotation;
    }
    if (rebase(kChannelScale) ||
        ((ownedChannels & kChannelScale) && t->localScale != writtenScale)) {
        baseScale = t->localScale;
    }
    Release(ownedChannels & ~channels);

    posed = true;
    posedAt = at;
    posedGeneration = generation;
    if (channels == kChannelNone) {
        ownedChannels = channels;
        return;  // a still clip: nothing to sample
    }
    PoseOffset offset = currentClip->Sample(at);
    if (channels & kChannelPosition) {
        t->localPosition = basePosition + offset.position;
        writtenPosition = t->localPosition;
    }
    if (channels & kChannelRotation) {
        t->localRotation = baseRotation * EulerToQuat(glm::radians(offset.eulerDegrees));
        writtenRotation = t->localRotation;
    }
    if (channels & kChannelScale) {
        t->localScale = baseScale * offset.scale;
        writtenScale = t->localScale;
    }
    if ((channels & kChannelTint) && tintTarget) {
        tintTarget(offset.tint);
    }
    ownedChannels = channels;
}

bool Animator::PoseUnchanged(const Transform& t, int channels, float at) const {
    // The same clip at the same moment over a pose nobody else touched gives the same values;
    // a tint is handed over every step, as its target may have been changed meanwhile.
    if (!posed || at != posedAt || posedGeneration != generation || ownedChannels != channels ||
        (channels & kChannelTint)) {
        return false;
    }
    return (!(channels & kChannelPosition) || t.localPosition == writtenPosition) &&
           (!(channels & kChannelRotation) || t.localRotation == writtenRotation) &&
           (!(channels & kChannelScale) || t.localScale == writtenScale);
}

double Animator::ClipTime() {
    const double d = currentClip->Duration();
    if (!currentClip->Loops()) {
        return std::min(stateTime, d);
    }
    if (!std::isfinite(stateTime) || cycles >= kExactCycles) {
        return std::fmod(stateTime, d);
    }
    double at = stateTime - static_cast<double>(cycles) * d;
    if (at >= d || at < 0.0) {
        cycles = static_cast<long long>(std::floor(stateTime / d));
        if (cycles >= kExactCycles || cycles < 0) {
            cycles = kExactCycles;  // from here on, fmod
            return std::fmod(stateTime, d);
        }
        at = stateTime - static_cast<double>(cycles) * d;
        // The quotient may be off by one either way; settle on the cycle that holds stateTime.
        while (at >= d) {
            ++cycles;
            at = stateTime - static_cast<double>(cycles) * d;
        }
        while (at < 0.0 && cycles > 0) {
            --cycles;
            at = stateTime - static_cast<double>(cycles) * d;
        }
    }
    return at;
}

void Animator::Release(int channels) {
    if (channels == kChannelNone) {
        return;
    }
    Transform* t = Target();
    if (t) {
        // Put back the rest pose unless someone else has set the channel since.
        if ((channels & kChannelPosition) && t->localPosition == writtenPosition) {
            t->localPosition = basePosition;
        }
        if ((channels & kChannelRotation) && t->localRotation == writtenRotation) {
            t->localRotation = baseRotation;
        }
        if ((channels & kChannelScale) && t->localScale == writtenScale) {
            t->localScale = baseScale;
        }
    }
    if ((channels & ownedChannels & kChannelTint) && tintTarget) {
        tintTarget(glm::vec4(1.0f));
    }
    ownedChannels &= ~channels;
}

void Animator::FireEvents(double from, double to) {
    // A listener that replaces this clip enters the state anew, which bumps the generation and
    // ends the pass before the old clip is read again.
    const AnimationClip* clip = currentClip;
    const unsigned entry = generation;
    const double d = clip->Duration();
    auto fire = [&](const AnimationClip::Event& e) {
        std::string name = e.name;
        onEvent(name);
        return entry == generation && onEvent;  // keep going unless the listener switched state
    };
    if (clip->Loops()) {
        from = std::max(from, to - kMaxEventCycles * d);
        auto first = static_cast<long long>(std::floor(from / d));
        auto last = static_cast<long long>(std::floor(to / d));
        for (long long k = first; k <= last; ++k) {
            for (const auto& e : clip->Events()) {
                double at = static_cast<double>(k) * d + e.time;
                if (at >= from && at < to && !fire(e)) {
                    return;
                }
            }
        }
        return;
    }
    if (from >= d) {
        return;
    }
    for (const auto& e : clip->Events()) {
        bool passed = e.time < to || (to >= d && e.time <= d);
        if (e.time >= from && passed && !fire(e)) {
            return;
        }
    }
}

}  // namespace eng
