#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// UTF-8 text to code points and back; malformed bytes decode as U+FFFD, one per byte.
struct Utf8 {
    static std::vector<uint32_t> Decode(std::string_view text);
    static std::string Encode(uint32_t codepoint);
};

}  // namespace eng
