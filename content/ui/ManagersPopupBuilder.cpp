/*
 * Builds the managers screen: a menu frame whose body holds four captain rows, stacked downwards,
 * each with a portrait, two texts and a button. Build puts the PopupManagers component on the
 * frame's root first, because each row's button captures it, then collects what BuildRow returns
 * in listRows. Titles and status are created empty and are left to be filled through those
 * entries. The frame's root ends up in GameUIManager as popupManager.
 */
#include "content/ui/ManagersPopupBuilder.hpp"

#include "content/ui/CrewPortrait.hpp"
#include "content/ui/FramePopupBuilder.hpp"
#include "content/ui/HudWidgets.hpp"
#include "content/yard/CaptainTemplate.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/crew/CaptainController.hpp"
#include "game/crew/PopupManagers.hpp"
#include "game/hud/GameUIManager.hpp"

#include <fmt/format.h>

namespace content {

namespace {

using W = HudWidgets;

// Slots run from 0 to 3; the number sets the row's place, its portrait's role and the value
// OnClickSlot gets.
constexpr int kSlots = 4;
constexpr float kRowHeight = 230.0f;
constexpr float kRowGap = 30.0f;
constexpr float kPortrait = 170.0f;
constexpr float kButtonWidth = 250.0f;
// The texts end short of the button: the menu card's body less the portrait, the button and
// their margins.
constexpr float kTextWidth = 1032.0f - 60.0f - (48.0f + kPortrait) - kButtonWidth - 48.0f;

qf::PopupManagers::Row BuildRow(eng::Engine& e, eng::Transform* body, int slot,
                                qf::PopupManagers* screen) {
    eng::RectTransform* row = eng::RectTransform::Create(e, fmt::format("Slot{}", slot), body);
    row->anchorMin = {0.0f, 1.0f};
    row->anchorMax = {1.0f, 1.0f};
    row->pivot = {0.5f, 1.0f};
    row->sizeDelta = {0.0f, kRowHeight};
    // The pivot is the row's top edge, so each slot goes one height and one gap lower: slot 2 sits
    // at -2 * (230 + 30) = -520.
    row->SetAnchoredPosition({0.0f, -static_cast<float>(slot) * (kRowHeight + kRowGap)});
    W::Panel(row, W::kRow, 36.0f, 5.0f)->raycastTarget = false;
    eng::Transform* t = &row->gameObject->transform;

    qf::PopupManagers::Row out;
    // Each post shows its own figure: a hired captain in colour (coat by boost), a vacant post
    // as that role's silhouette.
    const CrewPortrait::Role role = slot == qf::CaptainController::kSaleSlot
                                        ? CrewPortrait::Role::Captain
                                        : CrewPortrait::Role::Foreman;
    // Both figures are built for every row at the same spot and size, so a change of state needs
    // only a switch between the two roots. Only the hired look's coat is kept, as the silhouette
    // has no boost to show.
    CrewPortrait::Look hired =
        CrewPortrait::Build(e, t, {0.0f, 0.5f}, {24.0f, 0.0f}, kPortrait, role, false);
    CrewPortrait::Look vacant =
        CrewPortrait::Build(e, t, {0.0f, 0.5f}, {24.0f, 0.0f}, kPortrait, role, true);
    out.lookHired = hired.root;
    out.lookVacant = vacant.root;
    out.imageCoat = hired.coat;

    // The portrait spans 24 to 194, so texts from 218 leave 24 free after it. They are 1032 - 60 -
    // 218 - 250 - 48 = 456 wide.
    constexpr float kTextX = 48.0f + kPortrait;
    eng::RectTransform* title =
        W::Box(e, "Title", t, {0.0f, 1.0f}, {kTextX, -24.0f}, {kTextWidth, 80.0f});
    out.textTitle = W::CardLabel(e, &title->gameObject->transform, "Text", "", 60.0f);
    out.textTitle->alignment = eng::TextAlign::MiddleLeft;
    // A hired captain's name and boost take two lines where one does not hold them.
    eng::RectTransform* status =
        W::Box(e, "Status", t, {0.0f, 0.0f}, {kTextX, 14.0f}, {kTextWidth, 116.0f});
    out.textStatus = W::CardLabel(e, &status->gameObject->transform, "Text", "", 46.0f);
    out.textStatus->alignment = eng::TextAlign::MiddleLeft;
    out.textStatus->wrap = true;

    // The button says what it does and what it costs.
    eng::RectTransform* button =
        W::Box(e, "Open", t, {1.0f, 0.5f}, {-24.0f, 0.0f}, {kButtonWidth, 150.0f});
    // The slot is captured by value because the loop that counts it has long ended when a tap
    // comes.
    W::Button(button, W::kGreen, [screen, slot] { screen->OnClickSlot(slot); });
    eng::Transform* face = &button->gameObject->transform;
    eng::RectTransform* label =
        W::Box(e, "Label", face, {0.5f, 1.0f}, {0.0f, -8.0f}, {kButtonWidth - 20.0f, 76.0f});
    out.textButton = W::Label(e, &label->gameObject->transform, "Text", "Hire", 60.0f);
    eng::RectTransform* cost =
        W::Box(e, "Cost", face, {0.5f, 0.0f}, {0.0f, 10.0f}, {kButtonWidth - 20.0f, 62.0f});
    out.textCost = W::Label(e, &cost->gameObject->transform, "Text", "Free", 52.0f);
    return out;
}

}  // namespace

void ManagersPopupBuilder::Build(eng::Engine& e, eng::Transform* canvas, qf::GameUIManager* ui) {
    FramePopupBuilder::Frame frame =
        FramePopupBuilder::Menu(e, canvas, "PopupManager", "Managers", [ui] { ui->OnClickHome(); });
    auto* screen = frame.root->AddComponent<qf::PopupManagers>();
    // Copies the template's coat colours in their order, so an index means the same colour in
    // both.
    screen->listTypeColors.assign(qf::CaptainTemplate::kCoatColors.begin(),
                                  qf::CaptainTemplate::kCoatColors.end());
    for (int slot = 0; slot < kSlots; ++slot) {
        screen->listRows.push_back(BuildRow(e, frame.body, slot, screen));
    }
    ui->popupManager = frame.root;
}

}  // namespace content
