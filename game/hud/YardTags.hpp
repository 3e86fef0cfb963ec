#pragma once
#include "engine/scene/Component.hpp"

#include <array>
#include <vector>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace qf {

class GameUIManager;
class UpgradeController;

// Name plates over the yard's tappable places (the workshops, the sale yard) once the lesson is
// over, and a bouncing arrow on the one whose cheapest upgrade the money pays now: what can be
// tapped, and a next goal. A plate that would stand on the HUD or a popup is hidden.
class YardTags : public eng::Component {
public:
    struct Tag {
        // The world object the plate stands over, and how far above it.
        eng::GameObject* anchor = nullptr;
        float height = 4.0f;
        // The plate (a screen-space rectangle on the tags' canvas) and its arrow.
        eng::GameObject* plate = nullptr;
        eng::GameObject* arrow = nullptr;
        // Half the plate's width and its height, in canvas units, for the HUD test.
        float halfWidth = 150.0f;
        float plateHeight = 80.0f;
        // Zone 0..2 of the map, or -1 for the sale yard.
        int zone = -1;
    };

    // --- scene references, set by the builder ---
    GameUIManager* ui = nullptr;
    eng::GameObject* camera = nullptr;
    std::vector<Tag> tags;

    // The tag with the cheapest offer the money pays, or -1; `saleRows` may be null.
    static int CheapestAffordable(const std::vector<Tag>& tags,
                                  const std::vector<std::vector<UpgradeController*>>& zoneRows,
                                  const std::vector<UpgradeController*>* saleRows,
                                  const std::vector<bool>& zoneOpen, double money);

    void LateUpdate() override;

private:
    bool Open(const Tag& tag) const;

    float timeSinceCheck = 1.0f;
    float bounceTime = 0.0f;
    int goal = -1;
    std::vector<bool> covered;
};

}  // namespace qf
