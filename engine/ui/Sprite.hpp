#pragma once
#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

namespace eng {

// A picture an image can show, by name; the renderer decides how a name is drawn. A sprite
// from the icon font names its code point.
struct Sprite {
    std::string name;
    // The size the picture is authored at, in canvas units (what "native size" restores).
    glm::vec2 nativeSize{100.0f, 100.0f};
    // Code point in the icon font, or 0 when the sprite is not an icon.
    uint32_t icon = 0;

    bool IsEmpty() const { return name.empty() && icon == 0; }
    bool operator==(const Sprite& other) const {
        return name == other.name && nativeSize == other.nativeSize && icon == other.icon;
    }
};

}  // namespace eng
