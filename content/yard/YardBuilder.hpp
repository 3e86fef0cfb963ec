#pragma once
#include "content/yard/YardLayout.hpp"
#include "content/yard/YardObjects.hpp"

namespace eng {
class Engine;
}

namespace qf {

class GameManager;

// Builds one map's yard from its layout: water, quay and props, each zone's workshop, lock,
// crane, truck and dock, the sale yard's ground, the camera and the pools of coin texts and tap
// effects, and hands the game manager its hull templates, worker and scene points.
class YardBuilder {
public:
    static YardObjects Build(eng::Engine& engine, const YardLayout& layout, GameManager* game);
};

}  // namespace qf
