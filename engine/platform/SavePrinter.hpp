#pragma once
#include "engine/store/StoreEntry.hpp"

#include <string>
#include <vector>

namespace eng {

// The --print-save listing: each stored key as one JSON object on its own line.
class SavePrinter {
public:
    // {"key": "moneyTotal", "type": "float", "value": 1250.5}. Floats are written as the
    // shortest text that reads back to the same float; NaN and infinities, which JSON numbers
    // cannot hold, as the strings "NaN", "Infinity" and "-Infinity".
    static std::string Line(const StoreEntry& entry);
    // Every entry sorted by key, one line each, each ending in a newline.
    static std::string Lines(std::vector<StoreEntry> entries);
    // A JSON string literal with quotes and escapes.
    static std::string Quote(std::string_view text);
};

}  // namespace eng
