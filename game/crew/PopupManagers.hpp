#pragma once
#include "engine/scene/Component.hpp"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace qf {

// The managers screen of the bottom menu: the map's four captain slots, each with its captain
// and boost, or for a vacant post the best boost it may get, and a button that opens the
// captain popup for that slot and says what hiring costs.
class PopupManagers : public eng::Component {
public:
    struct Row {
        eng::Text* textTitle = nullptr;
        eng::Text* textStatus = nullptr;
        eng::Image* imageCoat = nullptr;
        eng::Text* textButton = nullptr;
        eng::Text* textCost = nullptr;
        // The portrait of a hired captain and the role's silhouette of a vacant post.
        eng::GameObject* lookHired = nullptr;
        eng::GameObject* lookVacant = nullptr;
    };
    std::vector<Row> listRows;
    // Coat colour by boost type, and the colour of a vacant slot.
    std::vector<glm::vec4> listTypeColors;
    glm::vec4 vacantColor{0.6f, 0.6f, 0.6f, 1.0f};

    // The status line of a slot: "Ada Marlin  +5% Speed", or for a vacant post the largest boost
    // a captain not yet hired on this map gives, "Boost up to +50%".
    static std::string Status(int slot);
    // The largest boost in percent among the captains not hired on this map (0 when none is
    // left).
    static float BestFreeBoost();
    void Refresh();
    void OnClickSlot(int slot);

    void OnEnable() override;
    void Update() override;
};

}  // namespace qf
