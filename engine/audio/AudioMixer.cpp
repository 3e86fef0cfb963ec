/*
 * Game calls become commands in a queue, and Mix turns them into sound when the output asks for
 * samples. Push appends under queueMutex; Mix swaps the whole queue out under the same lock,
 * applies the commands in order and then mixes without it. The voices, master level and fade are
 * therefore touched by the mixing thread only. A voice id is handed out before its voice exists,
 * so a command for a voice that has ended or never began does nothing.
 */
#include "engine/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

namespace eng {

namespace {

// A NaN would pass through std::clamp unchanged and spread into the mix, so anything not finite
// becomes silence; infinity gives 0, not 1.
float CleanGain(float gain) {
    return std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

AudioMixer::AudioMixer(int rate) : outputRate(rate > 0 ? rate : AudioClip::kSampleRate) {}

AudioMixer::~AudioMixer() = default;

VoiceId AudioMixer::Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop) {
    VoiceId id = nextId.fetch_add(1);
    // MixVoice indexes the samples and wraps by their count, so an empty clip must not become a
    // voice. The caller still gets an id, which matches nothing.
    if (clip && clip->FrameCount() > 0) {
        Push({Op::Start, id, std::move(clip), CleanGain(gain), loop, nullptr});
    }
    return id;
}

VoiceId AudioMixer::StartStream(std::shared_ptr<AudioStream> stream, float gain) {
    VoiceId id = nextId.fetch_add(1);
    if (stream) {
        Command c{Op::Start, id, nullptr, CleanGain(gain), false, nullptr};
        c.stream = std::move(stream);
        Push(std::move(c));
    }
    return id;
}

void AudioMixer::SetGain(VoiceId voice, float gain) {
    Push({Op::Gain, voice, nullptr, CleanGain(gain), false, nullptr});
}

void AudioMixer::SetLoop(VoiceId voice, bool loop) {
    Push({Op::Loop, voice, nullptr, 0.0f, loop, nullptr});
}

void AudioMixer::Stop(VoiceId voice) {
    Push({Op::Stop, voice, nullptr, 0.0f, false, nullptr});
}

void AudioMixer::StopAll() {
    Push({Op::StopAll, 0, nullptr, 0.0f, false, nullptr});
}

void AudioMixer::SetMasterGain(float gain) {
    Push({Op::Master, 0, nullptr, CleanGain(gain), false, nullptr});
}

void AudioMixer::FadeOut(float seconds) {
    // Zero seconds, also used for negative or non-finite input, silences the master from the first
    // mixed frame.
    Push({Op::Fade, 0, nullptr, std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f, false,
          nullptr});
}

void AudioMixer::Push(Command command) {
    std::lock_guard<std::mutex> lock(queueMutex);
    queue.push_back(std::move(command));
    if (queue.size() >= compactAt) {
        Compact();
        // What could not be dropped waits until the queue doubles again, so a long queue of
        // looping starts does not compact on every push.
        compactAt = std::max(kQueueCompactAt, 2 * queue.size());
    }
}

size_t AudioMixer::PendingCommands() {
    std::lock_guard<std::mutex> lock(queueMutex);
    return queue.size();
}

// Two passes run from newest to oldest: the first finds which starts to drop, the second moves the
// survivors into kept.
void AudioMixer::Compact() {
    // A stop of everything makes whatever came before it moot, save the master level.
    std::vector<Command> kept;
    size_t begin = 0;
    for (size_t i = queue.size(); i-- > 0;) {
        if (queue[i].op == Op::StopAll) {
            // The stop itself is kept, since voices already handed to the mixing thread still need
            // it.
            begin = i;
            break;
        }
    }
    // Walk backwards so "a later command exists" is known when an earlier one is met.
    std::unordered_set<VoiceId> dropped;   // voices whose start was dropped: all their commands go
    std::unordered_set<VoiceId> stopped;   // voices stopped later in the queue
    std::unordered_set<VoiceId> looped;    // voices set to loop later in the queue
    std::unordered_set<uint64_t> settled;  // (op, voice) settings already kept: the last wins
    bool masterKept = false;
    for (size_t i = queue.size(); i-- > begin;) {
        const Command& c = queue[i];
        if (c.op == Op::Stop) {
            stopped.insert(c.id);
        } else if (c.op == Op::Loop && c.flag) {
            looped.insert(c.id);
        } else if (c.op == Op::Start) {
            // A stream has no known length, so it counts as looping. A start without the flag
            // survives if a later command turned looping on.
            bool willLoop = c.flag || c.stream || looped.count(c.id) > 0;
            if (stopped.count(c.id) > 0 || !willLoop) {
                dropped.insert(c.id);
            }
        }
    }
    for (size_t i = queue.size(); i-- > 0;) {
        Command& c = queue[i];
        // Fades and the last master level act on the whole mix, so they survive even from before a
        // stop of everything.
        if (c.op == Op::Fade) {
            kept.push_back(std::move(c));
            continue;
        }
        if (c.op == Op::Master) {
            if (!masterKept) {
                masterKept = true;
                kept.push_back(std::move(c));
            }
            continue;
        }
        if (i < begin || dropped.count(c.id) > 0) {
            continue;
        }
        if (c.op == Op::Gain || c.op == Op::Loop || c.op == Op::Stop) {
            // The op sits above the 32-bit voice id, so gain and loop for one voice do not
            // collide. With gains 0.3 then 0.6 queued for voice 7, the walk meets 0.6 first and
            // the insert refuses 0.3.
            uint64_t key = (static_cast<uint64_t>(c.op) << 32u) | c.id;
            if (!settled.insert(key).second) {
                continue;
            }
        }
        kept.push_back(std::move(c));
    }
    // Back to queue order: a start must come before its settings, as Apply looks only among voices
    // already added.
    std::reverse(kept.begin(), kept.end());
    queue.swap(kept);
}

void AudioMixer::Apply(Command& c) {
    auto find = [&](VoiceId id) -> Voice* {
        for (Voice& v : voices) {
            if (v.id == id && !v.done) {
                return &v;
            }
        }
        return nullptr;
    };
    switch (c.op) {
        case Op::Start: {
            Voice v;
            v.id = c.id;
            v.clip = std::move(c.clip);
            v.stream = std::move(c.stream);
            if (v.stream) {
                v.stream->Begin(outputRate);
            }
            v.gain = v.target = c.value;  // a new sound starts at its level at once
            v.loop = c.flag;
            voices.push_back(std::move(v));
            break;
        }
        case Op::Gain:
            // A stopping voice keeps its target of zero; a new gain would leave it audible when it
            // is dropped at the end of the buffer.
            if (Voice* v = find(c.id); v && !v->stopping) {
                v->target = c.value;
            }
            break;
        case Op::Loop:
            if (Voice* v = find(c.id)) {
                v->loop = c.flag;
            }
            break;
        case Op::Stop:
            if (Voice* v = find(c.id)) {
                StopVoice(*v);
            }
            break;
        case Op::StopAll:
            for (Voice& v : voices) {
                StopVoice(v);
            }
            break;
        case Op::Master:
            masterTarget = c.value;
            break;
        case Op::Fade:
            // Counted from the level reached so far: from 1.0 over 2 seconds at 44100 frames a
            // second, each frame loses 1/88200.
            fadePerFrame =
                c.value > 0.0f ? master / (c.value * static_cast<float>(outputRate)) : master;
            break;
    }
}

void AudioMixer::StopVoice(Voice& v) {
    if (v.fresh) {
        v.done = true;  // started and stopped between two pulls: it never sounds
        return;
    }
    v.stopping = true;
    v.target = 0.0f;
}

void AudioMixer::Mix(float* out, size_t frames, int channels) {
    if (!out || channels <= 0) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        // taken is empty here, so the swap hands the queue a cleared vector with its capacity
        // kept, and the lock is held only briefly.
        taken.swap(queue);
        compactAt = kQueueCompactAt;
    }
    for (Command& c : taken) {
        Apply(c);
    }
    taken.clear();

    const size_t count = frames * static_cast<size_t>(channels);
    std::fill(out, out + count, 0.0f);
    for (Voice& v : voices) {
        if (!v.done) {
            if (v.stream) {
                MixStream(v, out, frames, channels);
            } else {
                MixVoice(v, out, frames, channels);
            }
        }
        v.fresh = false;
    }
    // The master level glides like a voice's gain (or falls steadily while fading out), then
    // everything is clipped.
    for (size_t i = 0; i < frames; ++i) {
        // Using i + 1 makes the last frame land on the target: over 512 frames from 1.0 to 0.5, it
        // ends at 0.5 and the next buffer goes on from there.
        float m = master +
                  (masterTarget - master) * static_cast<float>(i + 1) / static_cast<float>(frames);
        if (fadePerFrame > 0.0f) {
            m = std::max(master - fadePerFrame * static_cast<float>(i + 1), 0.0f);
        }
        for (int c = 0; c < channels; ++c) {
            float& s = out[i * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            s = std::clamp(s * m, -1.0f, 1.0f);
        }
    }
    if (frames > 0) {
        if (fadePerFrame > 0.0f) {
            master = std::max(master - fadePerFrame * static_cast<float>(frames), 0.0f);
            // The target follows the level down, so a second fade begun at silence, which sets
            // fadePerFrame to zero, does not glide back up to the earlier target.
            masterTarget = master;
        } else {
            master = masterTarget;
        }
    }
    voices.erase(
        std::remove_if(voices.begin(), voices.end(), [](const Voice& v) { return v.done; }),
        voices.end());
    activeVoices.store(static_cast<int>(voices.size()));
}

void AudioMixer::MixStream(Voice& v, float* out, size_t frames, int channels) {
    streamBuffer.resize(frames);
    const size_t made = v.stream->Render(streamBuffer.data(), frames);
    const float from = v.gain;
    const float to = v.target;
    for (size_t i = 0; i < made && i < frames; ++i) {
        const float g = from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(frames);
        // AudioClip silences non-numbers when built; streams have no such step, so each sample is
        // checked here.
        const float sample = std::isfinite(streamBuffer[i]) ? streamBuffer[i] * g : 0.0f;
        for (int c = 0; c < channels; ++c) {
            out[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] += sample;
        }
    }
    v.gain = to;
    if (v.stopping || made < frames) {
        v.done = true;
    }
}

void AudioMixer::MixVoice(Voice& v, float* out, size_t frames, int channels) {
    const std::vector<float>& pcm = v.clip->Samples();
    const double length = static_cast<double>(pcm.size());
    // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz output moves 0.5 each time.
    const double step = static_cast<double>(v.clip->SampleRate()) / outputRate;
    const float from = v.gain;
    const float to = v.target;
    for (size_t i = 0; i < frames; ++i) {
        if (v.position >= length) {
            if (!v.loop) {
                v.done = true;
                break;
            }
            // Keeping the overshoot, rather than going back to zero, holds the loop's pitch:
            // position 100.5 in 100 samples becomes 0.5. It also copes with a step longer than the
            // clip.
            v.position = std::fmod(v.position, length);
        }
        // Linear interpolation between neighbouring samples (exact when the rates match).
        auto index = static_cast<size_t>(v.position);
        double frac = v.position - static_cast<double>(index);
        float a = pcm[index];
        // Past the last sample a one-shot glides towards silence, while a loop blends into its
        // first sample.
        float b = 0.0f;
        if (index + 1 < pcm.size()) {
            b = pcm[index + 1];
        } else if (v.loop) {
            b = pcm[0];
        }
        float sample = a + (b - a) * static_cast<float>(frac);
        float g = from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(frames);
        for (int c = 0; c < channels; ++c) {
            out[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] += sample * g;
        }
        v.position += step;
    }
    v.gain = to;
    if (v.stopping) {
        v.done = true;  // it has faded to silence over this buffer
    }
}

}  // namespace eng
