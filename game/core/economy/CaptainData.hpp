#pragma once
#include <string>

namespace qf {

// A captain the player can hire: its name and the boost it gives its slot.
class CaptainData {
public:
    int id = 0;
    // 0: the captain raises speed, 1: it raises income.
    int type = 0;
    std::string name;
    // The raise in percent.
    float boost = 0.0f;
};

}  // namespace qf
