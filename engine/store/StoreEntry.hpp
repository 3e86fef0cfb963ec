#pragma once
#include <string>
#include <string_view>
#include <variant>

namespace eng {

// A stored value; the alternative index (0 int, 1 float, 2 string) is also its type code on disk.
using StoreValue = std::variant<int, float, std::string>;

// One stored key with its typed value, as listed by the store and exchanged with its backends.
struct StoreEntry {
    std::string key;
    StoreValue value;

    // "int", "float" or "string": the type names a printed save uses.
    std::string_view TypeName() const {
        static constexpr std::string_view kNames[] = {"int", "float", "string"};
        return kNames[value.index()];
    }
};

}  // namespace eng
