#pragma once
#include "content/yard/YardLayout.hpp"
#include "content/yard/YardObjects.hpp"

namespace eng {
class Engine;
class Transform;
}  // namespace eng

namespace qf {

class GameManager;

// The decor delivery of one yard: each zone's crane (base on its rails, jib, trolley, rope and
// hook), its delivery truck, and the registry that ties them to the construction yard.
class CraneBuilder {
public:
    // A zone's crane and truck with their behaviours, at the zone's places.
    static void BuildZone(eng::Engine& engine, eng::Transform* root, int zone,
                          const ZoneLayout& layout, const YardPalette& palette, ZoneObjects& out);
    // The registry of the built zones, and the yard's calls into it.
    static void Wire(eng::Engine& engine, const YardObjects& yard, GameManager* game);
};

}  // namespace qf
