#include "engine/platform/SdlAudioOutput.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Log.hpp"

#include <fmt/format.h>

#include <dlfcn.h>

#include <cstring>

namespace eng {

namespace {

extern "C" void IgnoreAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/,
                                int /*err*/, const char* /*fmt*/, ...) {}

// ALSA prints its own errors on stderr (eight lines without a sound card) before SDL reports
// the failure we log; its library, when present, is told to keep them to itself.
void QuietAlsa() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) {
        return;
    }
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(&IgnoreAlsaError);
    }
    // Kept loaded: SDL uses the same library and the handler must stay.
}

}  // namespace

SdlAudioOutput::~SdlAudioOutput() {
    Close();
}

bool SdlAudioOutput::Open(AudioMixer& target, Log& log) {
    Close();
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Write(fmt::format("No sound: audio could not start ({}); the game runs silent",
                              SDL_GetError()));
        return false;
    }
    ownsSubsystem = true;
    mixer = &target;

    SDL_AudioSpec want{};
    want.freq = target.OutputRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // About 23 ms a buffer at 44.1 kHz: short enough for a tap's click to feel immediate.
    want.samples = 1024;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = this;
    // Channels may differ (the mixer spreads mono over any count); rate and format may not,
    // so SDL converts those for us.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &obtained, SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        log.Write(
            fmt::format("No sound: no audio device could be opened ({}); the game runs silent",
                        SDL_GetError()));
        mixer = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem = false;
        return false;
    }
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void SdlAudioOutput::Close() {
    if (device != 0) {
        SDL_CloseAudioDevice(device);  // waits for a running callback to return
        device = 0;
    }
    mixer = nullptr;
    if (ownsSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem = false;
    }
}

void SdlAudioOutput::SetPaused(bool value) {
    paused = value;
    if (device != 0) {
        SDL_PauseAudioDevice(device, paused ? 1 : 0);
    }
}

void SdlAudioOutput::FadeOutAndClose(float seconds) {
    if (device != 0 && mixer && !paused && seconds > 0.0f) {
        mixer->FadeOut(seconds);
        // The device keeps pulling meanwhile; two buffers more let the last of it play out.
        const double buffer = obtained.freq > 0 ? double(obtained.samples) / obtained.freq : 0.03;
        SDL_Delay(static_cast<Uint32>(1000.0 * (seconds + 2.0 * buffer)));
    }
    Close();
}

void SdlAudioOutput::Callback(void* self, Uint8* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    int channels = output->obtained.channels > 0 ? output->obtained.channels : 1;
    size_t frames = static_cast<size_t>(bytes) / (sizeof(float) * static_cast<size_t>(channels));
    if (!output->mixer) {
        std::memset(stream, 0, static_cast<size_t>(bytes));
        return;
    }
    output->mixer->Mix(reinterpret_cast<float*>(stream), frames, channels);
}

}  // namespace eng
