#pragma once
#include "content/yard/YardLayout.hpp"
#include "engine/scene/Prefab.hpp"

namespace qf {

// The yard worker: a low-poly figure in a hard hat with its animator ("appear", "worker2move",
// "worker2working"), two work effects (hammer sparks, welding sparks) and a speed trail.
class WorkerTemplate {
public:
    static eng::Prefab Make(const YardPalette& palette);
};

}  // namespace qf
