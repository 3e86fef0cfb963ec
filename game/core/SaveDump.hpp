#pragma once
#include <string>
#include <vector>

namespace eng {
class KeyValueStore;
}

namespace qf {

// Every stored key as one JSON object a line, sorted by key, for --print-save.
class SaveDump {
public:
    // {"key": "moneyTotal", "type": "float", "value": 1250.5}; floats in their shortest text
    // that reads back to the same 32-bit value.
    static std::vector<std::string> Lines(const eng::KeyValueStore& store);
};

}  // namespace qf
