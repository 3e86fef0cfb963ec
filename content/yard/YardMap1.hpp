#pragma once
#include "content/yard/YardLayout.hpp"

namespace qf {

// Map 1, the river yard: concrete slipways between lawns and palms on a turquoise river, bigger
// hulls, the sale yard to the west.
class YardMap1 {
public:
    static YardLayout Layout();
};

}  // namespace qf
