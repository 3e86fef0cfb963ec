#pragma once
#include "engine/scene/Component.hpp"

#include <vector>

namespace eng {
class Canvas;
class GameObject;
class RectTransform;
class Transform;
}  // namespace eng

namespace qf {

// Lays the lesson's cards out every frame so that they never cover what they ask the player
// to tap: a hint stands right under the lesson card shown; while a lesson's own popup is open
// (the workshop's upgrades, the foreman) only the hint shows, under the top bar, above the
// popup; and while any other popup is up (a level-up, the settings) the whole lesson layer
// steps aside until it closes. The finishing card grows to hold its button once it shows.
class LessonLayout : public eng::Component {
public:
    // The lesson layer's canvas, switched off while another popup is up.
    eng::Canvas* canvas = nullptr;
    // The lesson cards (TutorialManager's lesson panels) and the holder they sit in.
    std::vector<eng::GameObject*> listHeading;
    eng::GameObject* headings = nullptr;
    // The hints' holder, moved down under the lesson card shown.
    eng::RectTransform* hints = nullptr;
    float gap = 24.0f;
    // Popups of the lessons themselves, and the HUD whose other popups push the lessons aside.
    std::vector<eng::GameObject*> listLessonPopup;
    eng::Transform* hud = nullptr;
    // The finishing card, its button, and the card's height with and without the button.
    eng::RectTransform* finishCard = nullptr;
    eng::GameObject* finishButton = nullptr;
    float finishShort = 0.0f;
    float finishTall = 0.0f;

    void LateUpdate() override;

    // A popup of the HUD other than the lessons' own is shown.
    bool OtherPopupOpen() const;
    bool LessonPopupOpen() const;

private:
    void FitFinishCard();
};

}  // namespace qf
