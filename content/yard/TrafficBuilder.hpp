#pragma once
#include "content/yard/YardLayout.hpp"

namespace eng {
class Engine;
class Transform;
}  // namespace eng

namespace qf {

// The yard's ambient traffic: the four passing trucks with their waypoints and the two trucks
// the crossing loop makes from its template.
class TrafficBuilder {
public:
    static void Build(eng::Engine& engine, eng::Transform* root, const YardLayout& layout);
};

}  // namespace qf
