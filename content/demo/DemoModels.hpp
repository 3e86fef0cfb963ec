#pragma once
#include "engine/gfx/Mesh.hpp"

#include <memory>

namespace content {

// The demo yard's procedural meshes, built once and shared by every scene load.
class DemoModels {
public:
    // A wide sandy quay slab with a darker edge along the water.
    static std::shared_ptr<eng::Mesh> Quay();
    // A flat sheet of water with a few lighter swells.
    static std::shared_ptr<eng::Mesh> Water();
    // A red and white hull with a box cabin and a funnel, bow towards +Z.
    static std::shared_ptr<eng::Mesh> BoxShip();
    // A worker in blue overalls with a yellow hard hat, about 1 unit tall.
    static std::shared_ptr<eng::Mesh> Worker();
};

}  // namespace content
