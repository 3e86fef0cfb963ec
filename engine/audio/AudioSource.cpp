/*
 * Starts, adjusts and stops sounds on the mixer, and keeps its own timetable of them: one main
 * sound and a list of one-shots, each with a start time and a length. Nothing is read back from
 * the mixer; Prune and IsPlaying compare the timetable with the engine's clock. With no mixer the
 * voice id is 0 and the bookkeeping runs just the same.
 */
#include "engine/audio/AudioSource.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

double AudioSource::Playing::EndsAt() const {
    return loop ? std::numeric_limits<double>::infinity() : startedAt + length;
}

void AudioSource::SetVolume(float value) {
    float clean = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    if (clean != volume) {  // the game sets it every frame; only changes reach the mixer
        volume = clean;
        Refresh();
    }
}

void AudioSource::SetMute(bool value) {
    if (value != mute) {
        mute = value;
        Refresh();
    }
}

void AudioSource::SetLoop(bool value) {
    loop = value;
    // The new value still counts for the next Play. A stream's entry stays marked as looping, as
    // its end is unknown here.
    if (!hasMain || main.loop == value || makeStream) {
        return;
    }
    if (!value && main.length > 0.0) {
        // The pass under way finishes, then the clip ends.
        double played = Now() - main.startedAt;
        double passes = std::ceil(played / main.length);
        // Moves the start to that of the current pass: length 2, started at 10, now 15 gives 3
        // passes, so the start becomes 14 and the end 16.
        main.startedAt += (std::max(passes, 1.0) - 1.0) * main.length;
    }
    main.loop = value;
    if (AudioMixer* mixer = GetEngine().audio) {
        mixer->SetLoop(main.voice, value);
    }
}

void AudioSource::Play() {
    AudioMixer* mixer = GetEngine().audio;
    if (hasMain && mixer) {
        mixer->Stop(main.voice);
    }
    // Cleared before anything can return, so a failed or empty start leaves no main sound behind.
    hasMain = false;
    if (makeStream) {
        std::shared_ptr<AudioStream> stream = makeStream();
        if (!stream) {
            return;
        }
        main = {};
        main.startedAt = Now();
        main.length = std::numeric_limits<double>::infinity();
        main.loop = true;  // it has no end that the source could count
        main.voice = mixer ? mixer->StartStream(std::move(stream), Gain(1.0f)) : 0;
        hasMain = true;
        return;
    }
    if (!clip || clip->FrameCount() == 0) {
        return;
    }
    main = {};
    main.startedAt = Now();
    main.length = clip->LengthSeconds();
    main.loop = loop;
    main.voice = mixer ? mixer->Start(clip, Gain(1.0f), loop) : 0;
    hasMain = true;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale) {
    // Ended shots are cleared here, or a source that only plays one-shots would gather them
    // without end.
    Prune();
    if (!shot || shot->FrameCount() == 0) {
        return;
    }
    Playing p;
    p.startedAt = Now();
    // Read before shot is moved into the mixer below.
    p.length = shot->LengthSeconds();
    p.scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    AudioMixer* mixer = GetEngine().audio;
    p.voice = mixer ? mixer->Start(std::move(shot), Gain(p.scale), false) : 0;
    shots.push_back(p);
}

void AudioSource::Stop() {
    if (AudioMixer* mixer = GetEngine().audio) {
        if (hasMain) {
            mixer->Stop(main.voice);
        }
        for (const Playing& p : shots) {
            mixer->Stop(p.voice);
        }
    }
    hasMain = false;
    shots.clear();
}

bool AudioSource::IsPlaying() const {
    double now = Now();
    if (hasMain && now < main.EndsAt()) {
        return true;
    }
    return std::any_of(shots.begin(), shots.end(),
                       [now](const Playing& p) { return now < p.EndsAt(); });
}

void AudioSource::OnEnable() {
    if (playOnEnable) {
        Play();
    }
}

void AudioSource::OnDisable() {
    // The mixer holds its own reference to the sound, so a looping one would play on without this.
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

double AudioSource::Now() const {
    return GetTime().unscaledTime;
}

// Volume 0.5 with scale 3 gives 1.5, capped at 1. Muting leaves volume and scale alone, so Refresh
// can restore the levels on unmuting.
float AudioSource::Gain(float scale) const {
    return mute ? 0.0f : std::min(volume * scale, 1.0f);
}

void AudioSource::Refresh() {
    Prune();
    AudioMixer* mixer = GetEngine().audio;
    if (!mixer) {
        return;
    }
    if (hasMain) {
        mixer->SetGain(main.voice, Gain(1.0f));
    }
    for (const Playing& p : shots) {
        mixer->SetGain(p.voice, Gain(p.scale));
    }
}

void AudioSource::Prune() {
    double now = Now();
    shots.erase(std::remove_if(shots.begin(), shots.end(),
                               [now](const Playing& p) { return now >= p.EndsAt(); }),
                shots.end());
    if (hasMain && now >= main.EndsAt()) {
        hasMain = false;
    }
}

}  // namespace eng
