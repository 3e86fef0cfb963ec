#include "content/ui/ManagersPopupBuilder.hpp"

#include "content/ui/FramePopupBuilder.hpp"
#include "content/ui/HudWidgets.hpp"
#include "content/yard/CaptainTemplate.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/crew/PopupManagers.hpp"
#include "game/hud/GameUIManager.hpp"

#include <fmt/format.h>

namespace content {

namespace {

using W = HudWidgets;

constexpr int kSlots = 4;
constexpr float kRowHeight = 230.0f;
constexpr float kRowGap = 30.0f;

qf::PopupManagers::Row BuildRow(eng::Engine& e, eng::Transform* body, int slot,
                                qf::PopupManagers* screen) {
    eng::RectTransform* row = eng::RectTransform::Create(e, fmt::format("Slot{}", slot), body);
    row->anchorMin = {0.0f, 1.0f};
    row->anchorMax = {1.0f, 1.0f};
    row->pivot = {0.5f, 1.0f};
    row->sizeDelta = {0.0f, kRowHeight};
    row->SetAnchoredPosition({0.0f, -static_cast<float>(slot) * (kRowHeight + kRowGap)});
    W::Panel(row, W::kRow, 36.0f, 5.0f)->raycastTarget = false;
    eng::Transform* t = &row->gameObject->transform;

    qf::PopupManagers::Row out;
    eng::RectTransform* badge = W::Box(e, "Coat", t, {0.0f, 0.5f}, {30.0f, 0.0f}, {160.0f, 160.0f});
    out.imageCoat = badge->gameObject->AddComponent<eng::Image>();
    out.imageCoat->shape = eng::ImageShape::Circle;
    out.imageCoat->outlineColor = W::kOutline;
    out.imageCoat->outlineWidth = 6.0f;
    out.imageCoat->raycastTarget = false;
    eng::RectTransform* icon =
        W::Box(e, "Icon", &badge->gameObject->transform, {0.5f, 0.5f}, {0, 0}, {90.0f, 90.0f});
    W::Icon(icon, W::kIconUsers);

    eng::RectTransform* title =
        W::Box(e, "Title", t, {0.0f, 1.0f}, {220.0f, -24.0f}, {460.0f, 80.0f});
    out.textTitle = W::CardLabel(e, &title->gameObject->transform, "Text", "", 60.0f);
    out.textTitle->alignment = eng::TextAlign::MiddleLeft;
    eng::RectTransform* status =
        W::Box(e, "Status", t, {0.0f, 0.0f}, {220.0f, 28.0f}, {540.0f, 90.0f});
    out.textStatus = W::CardLabel(e, &status->gameObject->transform, "Text", "", 44.0f);
    out.textStatus->alignment = eng::TextAlign::MiddleLeft;

    eng::RectTransform* button =
        W::Box(e, "Open", t, {1.0f, 0.5f}, {-30.0f, 0.0f}, {220.0f, 130.0f});
    W::LabelButton(e, button, W::kGreen, "Hire", 54.0f,
                   [screen, slot] { screen->OnClickSlot(slot); });
    out.textButton =
        button->gameObject->transform.Find("Label")->gameObject->GetComponent<eng::Text>();
    return out;
}

}  // namespace

void ManagersPopupBuilder::Build(eng::Engine& e, eng::Transform* canvas, qf::GameUIManager* ui) {
    FramePopupBuilder::Frame frame =
        FramePopupBuilder::Menu(e, canvas, "PopupManager", "Managers", [ui] { ui->OnClickHome(); });
    auto* screen = frame.root->AddComponent<qf::PopupManagers>();
    screen->listTypeColors.assign(qf::CaptainTemplate::kCoatColors.begin(),
                                  qf::CaptainTemplate::kCoatColors.end());
    for (int slot = 0; slot < kSlots; ++slot) {
        screen->listRows.push_back(BuildRow(e, frame.body, slot, screen));
    }
    ui->popupManager = frame.root;
}

}  // namespace content
