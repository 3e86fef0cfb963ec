#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// A sound: mono PCM samples in [-1, 1] with their rate (44.1 kHz for everything the game makes).
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    // Samples outside [-1, 1] are clipped and non-numbers silenced. Throws std::invalid_argument
    // on a rate that is not positive.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kSampleRate);
    // From signed 16-bit samples, the form sound files and devices use.
    static std::shared_ptr<AudioClip> FromInt16(std::string name, const int16_t* data, size_t count,
                                                int sampleRate = kSampleRate);

    const std::string& Name() const { return name; }
    const std::vector<float>& Samples() const { return samples; }
    int SampleRate() const { return sampleRate; }
    size_t FrameCount() const { return samples.size(); }
    double LengthSeconds() const { return static_cast<double>(samples.size()) / sampleRate; }

private:
    std::string name;
    std::vector<float> samples;
    int sampleRate;
};

}  // namespace eng
