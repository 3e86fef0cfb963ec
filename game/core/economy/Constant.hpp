#pragma once

namespace qf {

// The economy's single values.
class Constant {
public:
    // Seconds of a ship's test drive at test speed 1.
    int testing_time = 0;
};

}  // namespace qf
