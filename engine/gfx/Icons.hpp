#pragma once
#include "engine/gfx/Utf8.hpp"

#include <cstdint>
#include <string>

namespace eng {

// Code points of the glyphs in the icon font (assets/fonts/QfIcons.ttf); an Image shows one
// through its sprite's icon, and a text can hold one inline (Icon::Text).
struct Icon {
    static constexpr uint32_t kMoney = 0xF0D6;
    static constexpr uint32_t kDollar = 0xF155;
    static constexpr uint32_t kSettings = 0xF013;
    static constexpr uint32_t kHome = 0xF015;
    static constexpr uint32_t kMap = 0xF279;
    static constexpr uint32_t kShop = 0xF07A;
    static constexpr uint32_t kUsers = 0xF0C0;
    static constexpr uint32_t kLock = 0xF023;
    static constexpr uint32_t kArrowUp = 0xF062;
    static constexpr uint32_t kPlay = 0xF04B;
    static constexpr uint32_t kVideo = 0xF03D;
    static constexpr uint32_t kClock = 0xF017;
    static constexpr uint32_t kStar = 0xF005;
    static constexpr uint32_t kClose = 0xF00D;
    static constexpr uint32_t kCheck = 0xF00C;
    static constexpr uint32_t kBolt = 0xF0E7;
    static constexpr uint32_t kVolumeUp = 0xF028;
    static constexpr uint32_t kVolumeOff = 0xF026;
    static constexpr uint32_t kMusic = 0xF001;
    static constexpr uint32_t kPointer = 0xF25A;

    // The icon as UTF-8, to put inside a label's text.
    static std::string Text(uint32_t icon) { return Utf8::Encode(icon); }
};

}  // namespace eng
