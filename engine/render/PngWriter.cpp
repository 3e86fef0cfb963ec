#include "engine/render/PngWriter.hpp"

#include <stb_image_write.h>

namespace eng {

bool PngWriter::Write(const std::string& path, const RgbaImage& image, std::string& error) {
    if (image.Empty() || image.rgba.size() != static_cast<size_t>(image.width) *
                                                  static_cast<size_t>(image.height) * 4) {
        error = "no picture to write to " + path;
        return false;
    }
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                       image.width * 4) == 0) {
        error = "cannot write PNG file " + path;
        return false;
    }
    return true;
}

}  // namespace eng
