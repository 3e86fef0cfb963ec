#include "engine/platform/web/WebAudioOutput.hpp"

#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Log.hpp"

#include <emscripten.h>
#include <fmt/format.h>

namespace {

// Returns the context's rate, or 0 when the browser has no audio.
// The JavaScript inside is not C++: the formatter leaves it as written.
// clang-format off
EM_JS(int, qf_audio_start, (int rate), {
    var audio = Module["qfAudio"];
    if (!audio) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) {
            return 0;
        }
        var context;
        try {
            context = new Context({sampleRate: rate});
        } catch (e) {
            context = new Context();
        }
        audio = Module["qfAudio"] = {context: context, next: 0};
    }
    if (audio.context.state !== "running") {
        audio.context.resume();
    }
    return audio.context.sampleRate;
});
// clang-format on

// Seconds of sound queued past the playhead; -1 while the context is not running.
// The JavaScript inside is not C++: the formatter leaves it as written.
// clang-format off
EM_JS(double, qf_audio_lead, (), {
    var audio = Module["qfAudio"];
    if (!audio || audio.context.state !== "running") {
        return -1;
    }
    return Math.max(0, audio.next - audio.context.currentTime);
});
// clang-format on

// The JavaScript inside is not C++: the formatter leaves it as written.
// clang-format off
EM_JS(void, qf_audio_queue, (const float* samples, int frames, int channels, int rate), {
    var audio = Module["qfAudio"];
    var context = audio.context;
    var buffer = context.createBuffer(channels, frames, rate);
    var base = samples >> 2;
    for (var c = 0; c < channels; c++) {
        var out = buffer.getChannelData(c);
        for (var i = 0; i < frames; i++) {
            out[i] = HEAPF32[base + i * channels + c];
        }
    }
    var source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(context.destination);
    // After a gap (a slow frame, a pause) start again a moment ahead instead of in the past.
    var start = Math.max(audio.next, context.currentTime + 0.02);
    source.start(start);
    audio.next = start + frames / rate;
});
// clang-format on

// The JavaScript inside is not C++: the formatter leaves it as written.
// clang-format off
EM_JS(void, qf_audio_pause, (int paused), {
    var audio = Module["qfAudio"];
    if (!audio) {
        return;
    }
    if (paused) {
        audio.context.suspend();
    } else {
        audio.context.resume();
    }
});
// clang-format on

}  // namespace

namespace eng {

void WebAudioOutput::Start(AudioMixer& target, Log& log) {
    const int rate = qf_audio_start(target.OutputRate());
    if (mixer) {
        return;
    }
    if (rate <= 0) {
        log.Write("No sound: this browser has no audio; the game runs silent");
        return;
    }
    mixer = &target;
    chunk.assign(static_cast<size_t>(kChunkFrames * kChannels), 0.0f);
    log.Write(fmt::format("Sound started at {} Hz", rate));
}

void WebAudioOutput::Pump() {
    if (!mixer) {
        return;
    }
    // At most a few chunks a frame, so a long stall does not turn into a burst of work.
    for (int i = 0; i < 8; ++i) {
        const double lead = qf_audio_lead();
        if (lead < 0.0 || lead >= kLeadSeconds) {
            return;
        }
        mixer->Mix(chunk.data(), kChunkFrames, kChannels);
        qf_audio_queue(chunk.data(), kChunkFrames, kChannels, mixer->OutputRate());
    }
}

void WebAudioOutput::SetPaused(bool paused) {
    qf_audio_pause(paused ? 1 : 0);
}

}  // namespace eng
