#include "engine/render/PngWriter.hpp"

#include <stb_image_write.h>

namespace eng {

bool PngWriter::Write(const std::string& path, const RgbaImage& image, std::string& error) {
    if (image.Empty() || image.rgba.size() != static_cast<size_t>(image.width) *
                                                  static_cast<size_t>(image.height) * 4) {
        error = "no picture to write to " + path;
        return false;
    }
    // No per-row prediction filter: the game's flat colours compress better without one, and
    // skipping the writer's trial of every filter on every row makes it several times faster.
    stbi_write_force_png_filter = 0;
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                       image.width * 4) == 0) {
        error = "cannot write PNG file " + path;
        return false;
    }
    return true;
}

}  // namespace eng
