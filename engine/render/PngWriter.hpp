#pragma once
#include "engine/gfx/RgbaImage.hpp"

#include <string>

namespace eng {

// Writes pictures as PNG files (stb_image_write); the same picture gives the same bytes.
struct PngWriter {
    // False with the reason in `error` when the picture is empty or the file cannot be written.
    static bool Write(const std::string& path, const RgbaImage& image, std::string& error);
};

}  // namespace eng
