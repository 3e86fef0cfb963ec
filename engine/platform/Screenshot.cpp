/*
 * Captures the scene under a temporary screen size and writes the picture as a PNG.
 */
#include "engine/platform/Screenshot.hpp"

#include "engine/core/Engine.hpp"
#include "engine/platform/FrameRenderer.hpp"
#include "engine/render/PngWriter.hpp"

namespace eng {

bool Screenshot::Write(Engine& engine, FrameRenderer& frames, glm::ivec2 size,
                       const std::string& path, std::string& error) {
    Screen shown = engine.screen;
    engine.screen.width = size.x;
    engine.screen.height = size.y;
    RgbaImage image = frames.Capture(engine, size);
    // Put back before writing, so a failed write leaves the size restored too.
    engine.screen = shown;
    return PngWriter::Write(path, image, error);
}

}  // namespace eng
