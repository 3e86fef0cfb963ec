#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioStream.hpp"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace eng {

class Engine;

using VoiceId = uint32_t;

// Mixes the sounds that are playing into a float buffer on request, each at its own gain.
// It owns no device: the platform opens one and pulls samples with Mix; tests pull them too.
//
// Threads: Start, SetGain, SetLoop, Stop, StopAll and SetMasterGain belong to the main thread
// and only append to a small lock-protected queue; Mix takes the queue under the lock and
// mixes outside it, so the platform may call Mix from the SDL audio callback thread (or on the
// main thread, feeding SDL_QueueAudio). Only one thread at a time may call Mix. With no device
// pulling, nothing is mixed and the game runs silent; the queue then stays bounded, as one-shot
// sounds that waited that long are dropped (see Compact).
class AudioMixer {
public:
    explicit AudioMixer(int outputRate = AudioClip::kSampleRate);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Starts a voice of the clip at a gain (0..1); a voice that does not loop ends by itself.
    VoiceId Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop);
    // Starts a voice that plays a stream until it ends (or for good); the mixer owns it from now.
    VoiceId StartStream(std::shared_ptr<AudioStream> stream, float gain);
    // Gain changes glide over one mixed buffer so they do not click.
    void SetGain(VoiceId voice, float gain);
    void SetLoop(VoiceId voice, bool loop);
    // Fades the voice out over the next buffer and drops it.
    void Stop(VoiceId voice);
    void StopAll();
    void SetMasterGain(float gain);
    // Glides the master level to silence over the given seconds of mixed sound (quitting).
    void FadeOut(float seconds);

    // Fills frames frames of interleaved float samples (channels of them per frame) with the
    // sum of the playing voices, clipped to [-1, 1]. Mono voices go to every channel.
    void Mix(float* out, size_t frames, int channels);
    int OutputRate() const { return outputRate; }
    // Voices that were playing at the end of the last Mix.
    int ActiveVoices() const { return activeVoices.load(); }
    // Commands waiting for the next Mix.
    size_t PendingCommands();

private:
    enum class Op { Start, Gain, Loop, Stop, StopAll, Master, Fade };
    struct Command {
        Op op = Op::Start;
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        float value = 0.0f;
        bool flag = false;
        std::shared_ptr<AudioStream> stream;
    };
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        std::shared_ptr<AudioStream> stream;  // instead of a clip
        double position = 0.0;                // in clip frames
        float gain = 0.0f;                    // at the start of the next buffer
        float target = 0.0f;                  // at its end
        bool loop = false;
        bool stopping = false;
        bool done = false;
        bool fresh = true;  // not mixed yet
    };

    void Push(Command command);
    // Called with the queue locked when it is long (nobody has pulled for a long while): drops
    // sounds that would be stale by the time they played and keeps only the last of repeated
    // settings, so the queue holds little more than the looping voices.
    void Compact();
    void Apply(Command& command);
    // Fades the voice out over the next buffer, or drops it at once if it has not sounded yet.
    void StopVoice(Voice& voice);
    void MixVoice(Voice& voice, float* out, size_t frames, int channels);
    void MixStream(Voice& voice, float* out, size_t frames, int channels);

    const int outputRate;
    std::mutex queueMutex;
    // Commands waiting past this count mean no device is pulling; the queue is compacted.
    static constexpr size_t kQueueCompactAt = 2048;
    std::vector<Command> queue;          // guarded by queueMutex
    size_t compactAt = kQueueCompactAt;  // guarded by queueMutex
    std::vector<Command> taken;          // the mixing thread's copy, reused to avoid allocations
    std::vector<Voice> voices;           // the mixing thread's own
    std::atomic<VoiceId> nextId{1};
    std::atomic<int> activeVoices{0};
    float master = 1.0f;
    float masterTarget = 1.0f;
    // While fading out: the level lost per mixed frame (0: no fade).
    float fadePerFrame = 0.0f;
    std::vector<float> streamBuffer;  // the mixing thread's scratch for streams
};

}  // namespace eng
