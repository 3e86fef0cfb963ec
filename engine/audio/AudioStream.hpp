#pragma once
#include <cstddef>

namespace eng {

// A sound made while it plays, for music too long to keep as samples. The mixer owns a playing
// stream and calls it on the mixing thread only; a stream touches nothing else.
class AudioStream {
public:
    virtual ~AudioStream() = default;
    // Called once, before the first Render, with the rate the mixer plays at.
    virtual void Begin(int rate) = 0;
    // Writes frames mono samples in [-1, 1] to out and returns how many it wrote; fewer than
    // asked means the stream has ended.
    virtual size_t Render(float* out, size_t frames) = 0;
};

}  // namespace eng
