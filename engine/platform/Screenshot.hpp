#pragma once
#include <glm/vec2.hpp>

#include <string>

namespace eng {

class Engine;
class FrameRenderer;

// A screenshot of the engine's current frame at a chosen size, written as a PNG. The same scene
// at the same size gives the same bytes.
class Screenshot {
public:
    // Lays the game out for `size` while drawing (the screen size is put back afterwards), draws
    // offscreen and writes `path`. False with the reason in `error`.
    static bool Write(Engine& engine, FrameRenderer& frames, glm::ivec2 size,
                      const std::string& path, std::string& error);
};

}  // namespace eng
