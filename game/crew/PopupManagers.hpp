#pragma once
#include "engine/scene/Component.hpp"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

namespace qf {

// The managers screen of the bottom menu: the map's four captain slots, each with its captain
// and boost or "Vacant", and a button that opens the captain popup for that slot.
class PopupManagers : public eng::Component {
public:
    struct Row {
        eng::Text* textTitle = nullptr;
        eng::Text* textStatus = nullptr;
        eng::Image* imageCoat = nullptr;
        eng::Text* textButton = nullptr;
    };
    std::vector<Row> listRows;
    // Coat colour by boost type, and the colour of a vacant slot.
    std::vector<glm::vec4> listTypeColors;
    glm::vec4 vacantColor{0.6f, 0.6f, 0.6f, 1.0f};

    // The status line of a slot: "Ada Marlin  +5% Speed" or "Vacant".
    static std::string Status(int slot);
    void Refresh();
    void OnClickSlot(int slot);

    void OnEnable() override;
    void Update() override;
};

}  // namespace qf
