#include "content/ui/TutorialBuilder.hpp"

#include "content/ui/HudWidgets.hpp"
#include "content/yard/YardCamera.hpp"
#include "content/yard/YardObjects.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/ClipLibrary.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Show.hpp"
#include "game/core/StartOrder.hpp"
#include "game/core/TextEffect.hpp"
#include "game/crew/CaptainController.hpp"
#include "game/crew/OperatorManager.hpp"
#include "game/crew/PopupCaptain.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/lesson/LessonLayout.hpp"
#include "game/lesson/TutorialManager.hpp"
#include "game/lesson/TutorialPointer.hpp"
#include "game/upgrades/OperatorController.hpp"
#include "game/upgrades/UpgradeController.hpp"
#include "game/upgrades/ZoneController.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/ZoneLook.hpp"

#include <functional>
#include <string>

namespace content {

namespace {

using W = HudWidgets;

// Above the HUD and its popups, below the advert placeholder.
constexpr int kTutorialSortingOrder = 30;
constexpr float kLessonTop = -360.0f;  // under the level panel
// A card with its button inside, and one with its words alone.
constexpr float kTallCard = 330.0f;
constexpr float kShortCard = 190.0f;
constexpr float kButtonInset = 28.0f;
// Where the lessons' views show what to tap: below the hints.
constexpr float kSubjectHeight = 0.36f;

struct Lesson {
    const char* text;
    const char* button;  // none for the upgrade lesson's heading
};

// Indexed by lesson number. Build pairs entries 0 to 3 with their click handlers, so the order
// here ties a text to its step.
const Lesson kLessons[4] = {
    {"Welcome to your shipyard! Tap Start to lay down your first ship.", "Start"},
    {"A part is built and paid for! Send your workers out again.", "Send workers"},
    {"Upgrades make your yard grow. Let's buy three!", nullptr},
    {"One last thing: a foreman keeps your crew busy.", "Done!"},
};

// Build makes hint i from entry i and pushes it at position i of the manager's list. The loop
// counts are written out there, 4 for these and 3 for the foreman hints, so a new entry needs its
// loop changed too.
const char* const kUpgradeHints[4] = {
    "Tap the workshop to see its upgrades.",
    "Tap Workers to hire one more worker.",
    "Now tap Speed: everyone works faster.",
    "Last one: tap Earning to get more for each part.",
};

const char* const kWatchHint = "Watch your worker build a part of the ship.";

const char* const kForemanHints[3] = {
    "Tap the empty seat by the workshop to meet a foreman.",
    "Tap Hire to take the foreman on.",
    "Your foreman is at work. Tap Done and run the yard yourself!",
};

// `top` places the card's upper edge, counted from the top of the layer and negative downwards.
// With top -360 and height 330 the centre lands at -360 - 165 = -525. The card comes back hidden,
// and callers add its content afterwards.
eng::RectTransform* Card(eng::Engine& e, eng::Transform* layer, const std::string& name, float top,
                         glm::vec2 size, const glm::vec4& color) {
    eng::RectTransform* card =
        W::Box(e, name, layer, {0.5f, 1.0f}, {0.0f, top - size.y * 0.5f}, size);
    // Centred on its own middle, so the pop-in grows from there.
    card->anchorMin = card->anchorMax = {0.5f, 1.0f};
    card->pivot = {0.5f, 0.5f};
    // An anchored position runs from the anchor to the pivot, so it is set again now that both
    // have changed.
    card->SetAnchoredPosition({0.0f, top - size.y * 0.5f});
    // Only the buttons take presses: the yard under a panel stays tappable.
    W::Panel(card, color, 40.0f, 6.0f)->raycastTarget = false;
    card->gameObject->AddComponent<qf::TextEffect>();
    card->gameObject->SetActive(false);
    return card;
}

eng::GameObject* LessonPanel(eng::Engine& e, eng::Transform* layer, int index,
                             std::function<void()> onClick, eng::GameObject** finish) {
    const Lesson& lesson = kLessons[index];
    // Every button sits inside its card; the finishing one waits for the hire, and its card
    // starts short and grows to hold it (the lesson layout sees to that).
    const bool tall = lesson.button && !finish;
    eng::RectTransform* card = Card(e, layer, "LessonPanel" + std::to_string(index), kLessonTop,
                                    {980.0f, tall ? kTallCard : kShortCard}, W::kPanel);
    eng::Transform* t = &card->gameObject->transform;
    eng::RectTransform* words =
        W::Box(e, "Words", t, {0.5f, 1.0f}, {0.0f, -20.0f}, {900.0f, 150.0f});
    W::Label(e, &words->gameObject->transform, "Text", lesson.text, 54.0f)->wrap = true;
    if (lesson.button) {
        eng::RectTransform* button =
            W::Box(e, "Button", t, {0.5f, 0.0f}, {0.0f, kButtonInset}, {440.0f, 120.0f});
        W::LabelButton(e, button, W::kGreen, lesson.button, 56.0f, std::move(onClick));
        if (finish) {
            *finish = button->gameObject;
        }
    }
    return card->gameObject;
}

eng::GameObject* Hint(eng::Engine& e, eng::Transform* layer, const std::string& name,
                      const char* text) {
    eng::RectTransform* card = Card(e, layer, name, kLessonTop, {940.0f, 170.0f}, W::kOrange);
    eng::RectTransform* words = W::Fill(e, "Words", &card->gameObject->transform, 24.0f);
    W::Label(e, &words->gameObject->transform, "Text", text, 50.0f)->wrap = true;
    return card->gameObject;
}

// A pointer on the lesson layer that follows what it points at: an icon that bobs towards it.
eng::GameObject* Pointer(eng::Engine& e, eng::Transform* layer, const char* name, uint32_t icon,
                         glm::vec2 size, glm::vec2 pivot, glm::vec2 bob, const glm::vec4& color) {
    eng::RectTransform* rect = W::Box(e, name, layer, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    // The pivot is the point of the icon that sits on the target. For the 170 square hand with
    // {0.42, 0.96} that is 71.4 from the left and 163.2 from the bottom, close to the top edge.
    // The glyph fills this rect as a child and moves along with it.
    rect->pivot = pivot;
    eng::RectTransform* glyph = W::Fill(e, "Glyph", &rect->gameObject->transform);
    W::Icon(glyph, icon, color)->raycastTarget = false;
    auto* pointer = rect->gameObject->AddComponent<qf::TutorialPointer>();
    pointer->bob = bob;
    rect->gameObject->SetActive(false);
    return rect->gameObject;
}

// A ring that pulses around what it points at.
eng::GameObject* Ring(eng::Engine& e, eng::Transform* layer, const char* name, float size) {
    eng::RectTransform* rect = W::Box(e, name, layer, {0.5f, 0.5f}, {0.0f, 0.0f}, {size, size});
    auto* ring = rect->gameObject->AddComponent<eng::Image>();
    ring->shape = eng::ImageShape::Circle;
    ring->color = {1.0f, 0.86f, 0.18f, 0.35f};
    ring->outlineColor = {1.0f, 0.86f, 0.18f, 1.0f};
    ring->outlineWidth = 12.0f;
    // The ring lies over the very thing the player has to tap, so presses must pass through it.
    ring->raycastTarget = false;
    auto* pointer = rect->gameObject->AddComponent<qf::TutorialPointer>();
    // Zero bob keeps the ring centred on its target, leaving the pulse as its motion.
    pointer->bob = glm::vec2(0.0f);
    pointer->pulse = 0.15f;
    rect->gameObject->SetActive(false);
    return rect->gameObject;
}

eng::RectTransform* UpgradeButtonOf(qf::GameUIManager* ui, int kind) {
    if (!ui || ui->listListUpgrade.empty() ||
        ui->listListUpgrade[0].size() <= static_cast<size_t>(kind)) {
        return nullptr;
    }
    qf::UpgradeController* row = ui->listListUpgrade[0][static_cast<size_t>(kind)];
    if (!row || !row->buttonUpgrade) {
        return nullptr;
    }
    return row->buttonUpgrade->gameObject->GetComponent<eng::RectTransform>();
}

// Looked up on each call instead of being stored, so a crew that appears after Build is picked up.
// Without an OperatorManager the result is null, which the callers test.
qf::CaptainController* FirstForeman() {
    const qf::OperatorManager* crew = qf::OperatorManager::Instance();
    return crew ? crew->Captain(0) : nullptr;
}

// The foreman lesson follows the captain popup: its opening, its hire button and the hire.
void WireCaptains(eng::Engine& e, qf::TutorialManager* tutorial) {
    eng::GameObject* handlers = e.Find("PopupHandlers");
    qf::PopupCaptain* popup = handlers ? handlers->GetComponent<qf::PopupCaptain>() : nullptr;
    if (!popup) {
        return;  // a yard without captains: the foreman lesson ends with its button
    }
    popup->onOpenStarted = [] {
        // The hand and the ring would stand over the popup's title as it slides in.
        if (qf::TutorialManager* t = qf::TutorialManager::Instance()) {
            qf::Show(t->effHandPointer, false);
            qf::Show(t->effPointerCaptain, false);
        }
    };
    popup->onTutorialOpened = [] {
        if (qf::TutorialManager* t = qf::TutorialManager::Instance()) {
            t->ActiveTutorialCaptainStep2();
        }
    };
    popup->onTutorialHired = [] {
        if (qf::TutorialManager* t = qf::TutorialManager::Instance()) {
            t->ActiveTutorialCaptainStep3();
        }
    };
    tutorial->isForemanHired = [] {
        const qf::CaptainController* foreman = FirstForeman();
        return foreman && foreman->IsHired();
    };
    tutorial->showVacantForeman = [] {
        if (qf::CaptainController* foreman = FirstForeman()) {
            foreman->RefreshLook();
        }
    };
    tutorial->hireButton = [popup]() -> eng::RectTransform* {
        return popup->buttonHire ? popup->buttonHire->gameObject->GetComponent<eng::RectTransform>()
                                 : nullptr;
    };
}

// The workshop lesson follows the buildings: a tap's opening hides the hand, the popup up goes on.
void WireWorkshops(eng::Engine& e, qf::TutorialManager* tutorial, qf::GameUIManager* ui) {
    const eng::WeakRef<qf::TutorialManager> lesson(tutorial);
    eng::GameObject* holder = e.Find("OperatorManager");
    const qf::OperatorManager* crew =
        holder ? holder->GetComponent<qf::OperatorManager>() : nullptr;
    for (qf::OperatorController* building :
         crew ? crew->listOperators : std::vector<qf::OperatorController*>{}) {
        if (!building) {
            continue;
        }
        building->onOpening = [lesson] {
            if (qf::TutorialManager* t = lesson.Get(); t && t->effHandPointer) {
                t->effHandPointer->SetActive(false);
            }
        };
        building->onOpened = [lesson] {
            if (qf::TutorialManager* t = lesson.Get()) {
                t->OnWorkshopOpened();
            }
        };
    }
    // The upgrade lesson's purchase: the HUD hands it to the rows it makes.
    if (ui) {
        ui->onLessonUpgrade = [lesson] {
            if (qf::TutorialManager* t = lesson.Get()) {
                t->OnLessonUpgrade();
            }
        };
    }
}

}  // namespace

qf::TutorialManager* TutorialBuilder::Build(eng::Engine& e, const qf::YardObjects& yard,
                                            qf::GameUIManager* ui, qf::GameManager* game) {
    eng::Canvas* canvas = eng::Canvas::Create(e, "Tutorial", kTutorialSortingOrder);
    HudWidgets::FitScreen(canvas);
    eng::Transform* layer = &canvas->gameObject->transform;
    auto* tutorial = canvas->gameObject->AddComponent<qf::TutorialManager>();
    if (ui) {
        tutorial->hud = ui->HudRef();
    }
    tutorial->executionOrder = qf::StartOrder::kRest;

    // The lesson cards and the hints each in a holder of their own, which the layout moves.
    eng::Transform* headings = &W::Fill(e, "Headings", layer)->gameObject->transform;
    eng::RectTransform* hints = W::Fill(e, "Hints", layer);
    eng::Transform* h = &hints->gameObject->transform;
    tutorial->listPanelTutorial = {
        LessonPanel(
            e, headings, 0, [tutorial] { tutorial->OnClickTutorial0(); }, nullptr),
        LessonPanel(
            e, headings, 1, [tutorial] { tutorial->OnClickTutorial1(); }, nullptr),
        LessonPanel(e, headings, 2, {}, nullptr),
        LessonPanel(
            e, headings, 3, [tutorial] { tutorial->OnClickTutorialCaptain(); },
            &tutorial->buttonFinish),
    };
    for (int i = 0; i < 4; ++i) {
        tutorial->listPanelTutorialUpgrade.push_back(
            Hint(e, h, "UpgradeHint" + std::to_string(i), kUpgradeHints[i]));
    }
    for (int i = 0; i < 3; ++i) {
        tutorial->listPanelTutorialCaptain.push_back(
            Hint(e, h, "ForemanHint" + std::to_string(i), kForemanHints[i]));
    }
    tutorial->panelWatch = Hint(e, h, "WatchHint", kWatchHint);

    auto* layout = canvas->gameObject->AddComponent<qf::LessonLayout>();
    layout->canvas = canvas;
    layout->listHeading = tutorial->listPanelTutorial;
    layout->headings = headings->gameObject;
    layout->hints = hints;
    if (ui) {
        layout->listLessonPopup = {ui->popupUpgrade, ui->popupCaptain};
        layout->hud = ui->canvasUIObject ? &ui->canvasUIObject->transform : nullptr;
    }
    layout->finishCard = tutorial->listPanelTutorial[3]->GetComponent<eng::RectTransform>();
    layout->finishButton = tutorial->buttonFinish;
    layout->finishShort = kShortCard;
    layout->finishTall = kTallCard;

    // Rings round what to tap: the first workshop, the foreman, a HUD button.
    tutorial->effPointerHouse = Ring(e, layer, "PointerHouse", 300.0f);
    tutorial->effPointerCaptain = Ring(e, layer, "PointerCaptain", 240.0f);
    tutorial->effPointerUI = Ring(e, layer, "PointerUI", 200.0f);
    // The hand's pivot is its fingertip.
    tutorial->effHandPointer = Pointer(e, layer, "HandPointer", eng::Icon::kPointer, {170, 170},
                                       {0.42f, 0.96f}, {-14.0f, -26.0f}, W::kWhite);
    tutorial->handAtWorkshop = {30.0f, -30.0f, 0.0f};
    tutorial->handAtForeman = {30.0f, -30.0f, 0.0f};

    // The lessons' camera views: the first slipway, the first workshop, the first foreman.
    const qf::ZoneObjects& first = yard.zones[0];
    tutorial->firstWorkshop = first.workshop;
    eng::GameObject* foreman = e.Find("CaptainSlot0");
    tutorial->firstForeman = foreman ? foreman : first.workshop;
    // The zone locks rest while the lessons run.
    for (const qf::ZoneObjects& zone : yard.zones) {
        if (zone.zoneLook && zone.zoneLook->lockAnimator &&
            !zone.zoneLook->lockAnimator->HasState("pause")) {
            zone.zoneLook->lockAnimator->AddState("pause", eng::ClipLibrary::Still());
        }
    }
    glm::vec3 slipway =
        first.cameraMarker ? first.cameraMarker->transform.Position() : glm::vec3(0.0f);
    glm::vec3 workshop = first.workshop ? first.workshop->transform.Position() : slipway;
    tutorial->listTutorialCameraPos = {
        qf::YardCamera::ViewMarker(e, yard, "TutorialCamera0", slipway, 0.42f),
        qf::YardCamera::ViewMarker(e, yard, "TutorialCamera1", workshop, kSubjectHeight),
        qf::YardCamera::ViewMarker(
            e, yard, "TutorialCamera2",
            tutorial->firstForeman ? tutorial->firstForeman->transform.Position() : workshop,
            kSubjectHeight),
    };

    tutorial->effPointerHouse->GetComponent<qf::TutorialPointer>()->PointAtWorld(
        tutorial->firstWorkshop, {0.0f, 2.5f, 0.0f});
    tutorial->effPointerCaptain->GetComponent<qf::TutorialPointer>()->PointAtWorld(
        tutorial->firstForeman, {0.0f, 1.5f, 0.0f});
    WireCaptains(e, tutorial);
    WireWorkshops(e, tutorial, ui);
    // The offers wait for the end of the lessons.
    tutorial->panelBooster = e.Find("PanelBooster");
    if (ui) {
        tutorial->upgradeButton = [ui](int kind) { return UpgradeButtonOf(ui, kind); };
    }
    if (game) {
        game->hooks.tutorialWorkerBack = [] {
            if (qf::TutorialManager* t = qf::TutorialManager::Instance()) {
                t->OnWorkerBack();
            }
        };
    }
    return tutorial;
}

}  // namespace content
