#pragma once
#include "content/yard/YardLayout.hpp"
#include "content/yard/YardObjects.hpp"

namespace eng {
class Engine;
}

namespace qf {

class SaleManager;

// Builds the test and sale yard of a map on the markers the yard builder placed: launch
// platforms, gates with their barrier bars, the berth with its test effect, the waterfront, the
// sale house's tap and arrow, and the SaleManager with every template it creates from.
class SaleYardBuilder {
public:
    static SaleManager* Build(eng::Engine& engine, const YardLayout& layout,
                              const YardObjects& yard);
};

}  // namespace qf
