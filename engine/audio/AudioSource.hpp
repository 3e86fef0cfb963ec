#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/scene/Component.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace eng {

// A sound player on an object: one clip with a volume, looping and muting, plus fire-and-forget
// one-shots. It plays through the mixer bound to its engine, and is silent without one; whether
// it is playing is counted on the engine's real step time, so it reads the same with or without
// a device.
class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    // When set, Play starts a fresh stream from it instead of the clip (music made as it plays);
    // the stream sounds until it ends or the source stops it.
    std::function<std::shared_ptr<AudioStream>()> makeStream;
    // Starts the clip whenever the object is shown (the music bed).
    bool playOnEnable = false;

    float Volume() const { return volume; }
    // Clamped to [0, 1]; applies at once to everything this source is playing.
    void SetVolume(float value);
    bool Mute() const { return mute; }
    void SetMute(bool value);
    bool Loop() const { return loop; }
    void SetLoop(bool value);

    // Plays the clip from its start, cutting off the clip's previous play (one-shots go on).
    void Play();
    // Plays another clip once on top of whatever plays, at volume times volumeScale.
    void PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale = 1.0f);
    // Stops the clip and the one-shots.
    void Stop();
    // The clip or a one-shot is still sounding.
    bool IsPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // One sound this source started, with the real time it ends (never, when looping).
    struct Playing {
        VoiceId voice = 0;
        double startedAt = 0.0;
        double length = 0.0;
        float scale = 1.0f;
        bool loop = false;
        double EndsAt() const;
    };

    double Now() const;
    float Gain(float scale) const;
    void Refresh();
    void Prune();

    float volume = 1.0f;
    bool mute = false;
    bool loop = false;
    bool hasMain = false;
    Playing main;
    std::vector<Playing> shots;
};

}  // namespace eng
