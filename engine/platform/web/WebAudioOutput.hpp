#pragma once
#include <vector>

namespace eng {

class AudioMixer;
class Log;

// The browser's audio: a context made inside the player's first gesture (browsers keep sound
// off until then), fed from the main thread with short buffers of the mixer's output scheduled
// back to back a little ahead of the playhead.
class WebAudioOutput {
public:
    // Starts (or resumes) the audio context; call from inside a gesture. Safe to call again.
    void Start(AudioMixer& mixer, Log& log);
    // Tops the queue up to the lead time; once a displayed frame.
    void Pump();
    // Suspends the context while the page is hidden.
    void SetPaused(bool paused);
    bool Running() const { return mixer != nullptr; }

private:
    static constexpr int kChannels = 2;
    static constexpr int kChunkFrames = 1024;
    static constexpr double kLeadSeconds = 0.1;

    AudioMixer* mixer = nullptr;
    std::vector<float> chunk;
};

}  // namespace eng
