#pragma once
#include "engine/scene/Component.hpp"

#include <vector>

namespace eng {
class GameObject;
}

namespace qf {

// What a part of the yard has gained as it grew: props, annexes, boats and lights, each shown
// once its level is reached. A zone's stages count its earning level and show only while the
// zone is open; the whole yard's stages (zone -1) count the player's level. Looks only.
class YardGrowth : public eng::Component {
public:
    struct Stage {
        int level = 1;
        eng::GameObject* look = nullptr;
    };

    int zone = -1;  // of the current map, 0..2; -1 for the whole yard
    std::vector<Stage> stages;

    // The level the stages count, and whether they may show at all (a locked zone shows none).
    int Level() const;
    bool Open() const;
    // The stages reached at this level, in their order.
    static int Reached(const std::vector<Stage>& stages, int level);
    int Shown() const { return shown; }

    void Start() override;
    // Follows the level as it rises, whatever raised it (a purchase, a loaded save, a map).
    void Update() override;

private:
    void Refresh();

    int shown = -1;
    int seenLevel = -1;
    bool seenOpen = false;
};

}  // namespace qf
