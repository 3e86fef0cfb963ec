#include "bot/LessonGuide.hpp"

#include "bot/Controls.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LessonStep.hpp"
#include "game/crew/PopupCaptain.hpp"
#include "game/lesson/TutorialManager.hpp"
#include "game/lesson/TutorialPointer.hpp"
#include "game/upgrades/PopupUpgrade.hpp"

#include <array>

namespace bot {

namespace {

using qf::TutorialManager;

// Everything a lesson tap changes: the step and its counters, and the popups it opens.
using LessonState = std::array<int, 6>;

LessonState StateNow() {
    const qf::DataManager* data = qf::DataManager::Instance();
    const qf::PopupUpgrade* upgrade = qf::PopupUpgrade::Instance();
    const qf::PopupCaptain* captain = qf::PopupCaptain::Instance();
    const TutorialManager* tutorial = TutorialManager::Instance();
    return {data ? static_cast<int>(data->state.numTutorialStep) : -1,
            data ? data->state.numStep1 : -1,
            data ? data->state.numStep2 : -1,
            upgrade && upgrade->isOpenDone ? 1 : 0,
            captain ? static_cast<int>(captain->GetState()) : -1,
            tutorial && tutorial->isForemanHired && tutorial->isForemanHired() ? 1 : 0};
}

// A popup still sliding takes no taps yet; the lesson shows its next control once it is in.
bool PopupSliding() {
    const qf::PopupUpgrade* upgrade = qf::PopupUpgrade::Instance();
    const qf::PopupCaptain* captain = qf::PopupCaptain::Instance();
    return (upgrade && upgrade->isOpen != upgrade->isOpenDone) ||
           (captain && (captain->GetState() == qf::PopupCaptain::State::Opening ||
                        captain->GetState() == qf::PopupCaptain::State::Closing));
}

// The button a HUD element is, or sits in.
const eng::Button* ButtonFor(const eng::GameObject* element) {
    for (const eng::Transform* t = element ? &element->transform : nullptr; t; t = t->Parent()) {
        if (const auto* b = t->gameObject->GetComponent<eng::Button>()) {
            return b;
        }
    }
    return nullptr;
}

// Where a finger touches the yard object: its own collider, or the first one of its parts.
std::optional<glm::vec2> YardPoint(const eng::Engine& engine, const eng::GameObject* object) {
    if (!Controls::Shown(object)) {
        return std::nullopt;
    }
    if (object->GetComponent<eng::BoxCollider>()) {
        return Controls::WorldPoint(engine, object);
    }
    const eng::Transform& t = object->transform;
    for (int i = 0; i < t.ChildCount(); ++i) {
        if (std::optional<glm::vec2> at = YardPoint(engine, t.GetChild(i)->gameObject)) {
            return at;
        }
    }
    return std::nullopt;
}

// The point a shown lesson pointer asks to be tapped.
std::optional<glm::vec2> PointedAt(const eng::Engine& engine, const eng::GameObject* pointer) {
    if (!Controls::Shown(pointer)) {
        return std::nullopt;
    }
    const auto* p = pointer->GetComponent<qf::TutorialPointer>();
    if (!p) {
        return std::nullopt;
    }
    if (const eng::GameObject* ui = p->UiTarget()) {
        return Controls::ButtonPoint(engine, ButtonFor(ui));
    }
    return YardPoint(engine, p->WorldTarget());
}

// The lesson's control to tap now: a panel's own button first, then the ring round a HUD
// button, the hand, and the rings in the yard.
std::optional<glm::vec2> LessonPoint(const eng::Engine& engine) {
    const TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial || PopupSliding()) {
        return std::nullopt;
    }
    for (const eng::GameObject* panel : tutorial->listPanelTutorial) {
        if (std::optional<glm::vec2> at = Controls::ButtonPoint(
                engine, Controls::FindButton(panel, "Button", Controls::Look::Shown))) {
            return at;
        }
    }
    for (const eng::GameObject* pointer :
         {tutorial->effPointerUI, tutorial->effHandPointer, tutorial->effPointerHouse,
          tutorial->effPointerCaptain}) {
        if (std::optional<glm::vec2> at = PointedAt(engine, pointer)) {
            return at;
        }
    }
    return std::nullopt;
}

}  // namespace

bool LessonGuide::Running() {
    const qf::DataManager* data = qf::DataManager::Instance();
    return TutorialManager::Instance() && data &&
           data->state.numTutorialStep < qf::LessonStep::Finished;
}

std::optional<BotStep> LessonGuide::NextTap(const eng::Engine& engine) {
    if (!Running() || !LessonPoint(engine)) {
        return std::nullopt;
    }
    BotStep tap;
    tap.what = "the control the lesson points at";
    tap.where = [&engine] { return LessonPoint(engine); };
    tap.done = [before = StateNow()] { return StateNow() != before; };
    return tap;
}

}  // namespace bot
