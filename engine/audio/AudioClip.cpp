/*
 * Cleans the samples once, as a clip is built, so code that reads them need not check for range or
 * bad numbers.
 */
#include "engine/audio/AudioClip.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace eng {

AudioClip::AudioClip(std::string clipName, std::vector<float> pcm, int rate)
    : name(std::move(clipName)), samples(std::move(pcm)), sampleRate(rate) {
    if (sampleRate <= 0) {
        throw std::invalid_argument("Audio clip '" + name + "' needs a positive sample rate");
    }
    for (float& s : samples) {
        // The finite test comes first because clamp would let a NaN through.
        s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    }
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string clipName, const int16_t* data,
                                                size_t count, int rate) {
    std::vector<float> pcm(count);
    for (size_t i = 0; i < count; ++i) {
        // -32768 becomes -1.0 and 32767 lands just under 1.0, so the constructor clips nothing.
        pcm[i] = static_cast<float>(data[i]) / 32768.0f;
    }
    return std::make_shared<AudioClip>(std::move(clipName), std::move(pcm), rate);
}

}  // namespace eng
