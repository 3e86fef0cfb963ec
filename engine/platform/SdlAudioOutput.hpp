#pragma once
#include <SDL.h>

#include <memory>
#include <string>

namespace eng {

class AudioMixer;
class Log;

// The sound device: SDL's audio callback pulls float samples from the engine's mixer on SDL's
// audio thread (the mixer takes its commands under a lock for that). Without a device the game
// runs silent after exactly one log line.
class SdlAudioOutput {
public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Opens the default device and starts pulling from `mixer`, which must outlive this output.
    // False, after one log line, when SDL's audio or the device cannot be opened.
    bool Open(AudioMixer& mixer, Log& log);
    // Stops the callback; the mixer is not pulled once this returns.
    void Close();
    // Quitting: lets the sound die away over seconds (the music fades instead of cutting off),
    // then closes. Closes at once when paused or without a device.
    void FadeOutAndClose(float seconds);
    bool IsOpen() const { return device != 0; }
    // Pauses the device while the application is in the background, without closing it.
    void SetPaused(bool paused);
    int SampleRate() const { return obtained.freq; }
    int Channels() const { return obtained.channels; }

private:
    static void Callback(void* self, Uint8* stream, int bytes);

    AudioMixer* mixer = nullptr;
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec obtained{};
    bool ownsSubsystem = false;
    bool paused = false;
};

}  // namespace eng
