#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

// An RGBA picture, 8 bits a channel, rows from the top down (a screenshot or a read-back).
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0 || rgba.empty(); }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // The four channels of a pixel; x and y must be inside the picture.
    const uint8_t* Pixel(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) +
                      static_cast<size_t>(x)) *
                     4];
    }
};

}  // namespace eng
