#pragma once
#include "content/yard/YardLayout.hpp"

#include <vector>

namespace eng {
class Engine;
class GameObject;
class Transform;
}  // namespace eng

namespace qf {

// The yard's ambient traffic: the four passing trucks with their waypoints and the two trucks
// the crossing loop makes from its template, kept apart from each other and from the zones'
// delivery trucks (which never wait for them).
class TrafficBuilder {
public:
    static void Build(eng::Engine& engine, eng::Transform* root, const YardLayout& layout,
                      const std::vector<const eng::GameObject*>& zoneTrucks = {});
};

}  // namespace qf
