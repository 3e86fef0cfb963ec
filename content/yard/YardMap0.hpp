#pragma once
#include "content/yard/YardLayout.hpp"

namespace qf {

// Map 0, the harbour yard: three slipways side by side on a sandy quay facing a blue bay, the
// sale yard to the east.
class YardMap0 {
public:
    static YardLayout Layout();
};

}  // namespace qf
