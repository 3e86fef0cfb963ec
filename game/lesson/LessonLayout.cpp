/*
 * Runs once a frame after the lesson state has changed and lays the lesson cards out from what is
 * active, so nothing has to tell it that a card or popup opened. First the lesson canvas is
 * switched against foreign popups, then the finishing card is sized, and last the hints are placed
 * under the shown card. It keeps no state of its own between frames.
 */
#include "game/lesson/LessonLayout.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ui/PopupBack.hpp"

#include <algorithm>

namespace qf {

bool LessonLayout::OtherPopupOpen() const {
    if (!hud) {
        return false;
    }
    // Every HUD popup carries its back-key handler: that marks it as a popup.
    for (int i = 0; i < hud->ChildCount(); ++i) {
        // Only direct children of the HUD are looked at, so a popup nested deeper does not push
        // the lessons aside.
        eng::GameObject* child = hud->GetChild(i)->gameObject;
        if (!child->ActiveSelf() || !child->GetComponent<PopupBack>()) {
            continue;
        }
        if (std::find(listLessonPopup.begin(), listLessonPopup.end(), child) ==
            listLessonPopup.end()) {
            return true;
        }
    }
    return false;
}

bool LessonLayout::LessonPopupOpen() const {
    return std::any_of(listLessonPopup.begin(), listLessonPopup.end(),
                       [](const eng::GameObject* popup) { return popup && popup->ActiveSelf(); });
}

void LessonLayout::FitFinishCard() {
    if (!finishCard || !finishButton) {
        return;
    }
    // Example: a centre at y 10 with height 200 has its top at 110; growing to 300 puts the centre
    // at -40, and the top stays at 110.
    const float height = finishButton->ActiveSelf() ? finishTall : finishShort;
    if (finishCard->sizeDelta.y == height) {
        return;
    }
    // The card is centred on its middle: keep its top edge where it was.
    const float top = finishCard->AnchoredPosition().y + finishCard->sizeDelta.y * 0.5f;
    finishCard->sizeDelta.y = height;
    finishCard->SetAnchoredPosition({finishCard->AnchoredPosition().x, top - height * 0.5f});
}

void LessonLayout::LateUpdate() {
    if (canvas) {
        const bool aside = OtherPopupOpen();
        if (canvas->Enabled() == aside) {
            canvas->SetEnabled(!aside);
        }
    }
    FitFinishCard();
    const bool hintOnly = LessonPopupOpen();
    // The holder is hidden, not its cards, so the card that was active comes back when the popup
    // closes.
    if (headings && headings->ActiveSelf() == hintOnly) {
        headings->SetActive(!hintOnly);
    }
    if (!hints) {
        return;
    }
    float drop = 0.0f;
    if (!hintOnly) {
        for (const eng::GameObject* card : listHeading) {
            if (card && card->ActiveSelf()) {
                if (const auto* rect = card->GetComponent<eng::RectTransform>()) {
                    drop = rect->sizeDelta.y + gap;
                }
                break;
            }
        }
    }
    // With a card 180 high and a gap of 24 the hints sit at y -204; with no card they return to 0.
    hints->SetAnchoredPosition({0.0f, -drop});
}

}  // namespace qf
