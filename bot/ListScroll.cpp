#include "bot/ListScroll.hpp"

#include "bot/Controls.hpp"
#include "bot/GameSession.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/UiTree.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace bot {

namespace {

constexpr int kDrags = 4;
// Half a second still at the drag's end: the list's speed dies down before the finger lifts.
constexpr int kRestFrames = 30;
// The most a drag moves, as a share of the window's height, so the finger stays inside it.
constexpr float kMostShare = 0.4f;

const eng::ScrollView* ListOf(const eng::Button* button) {
    if (!button || !button->gameObject) {
        return nullptr;
    }
    for (const eng::Transform* t = &button->gameObject->transform; t; t = t->Parent()) {
        if (const auto* view = t->gameObject->GetComponent<eng::ScrollView>()) {
            return view;
        }
    }
    return nullptr;
}

std::optional<eng::Rect> WindowOf(const eng::ScrollView* view) {
    const eng::RectTransform* window = view->viewport.Get();
    if (!window) {
        window = view->gameObject->GetComponent<eng::RectTransform>();
    }
    if (!window) {
        return std::nullopt;
    }
    return window->ScreenBounds();
}

// Whether a press at the point goes to the list (nothing else lies over it there).
bool ReachesList(const eng::Engine& engine, const eng::ScrollView* view, glm::vec2 at) {
    std::vector<eng::Graphic*> hits;
    eng::UiTree::Raycast(engine, at, hits);
    if (hits.empty()) {
        return false;
    }
    for (const eng::Transform* t = &hits.front()->gameObject->transform; t; t = t->Parent()) {
        if (t->gameObject == view->gameObject) {
            return true;
        }
    }
    return false;
}

// Whether the button stands whole inside its list's window (or, taller than the window, its
// centre does): nothing left to scroll.
bool InWindow(const eng::ScrollView* view, const eng::Button* button) {
    const auto* rect = button->gameObject->GetComponent<eng::RectTransform>();
    const std::optional<eng::Rect> window = WindowOf(view);
    if (!rect || !window) {
        return false;
    }
    const eng::Rect bounds = rect->ScreenBounds();
    if (bounds.Height() >= window->Height()) {
        return window->Contains(bounds.Center());
    }
    return bounds.min.y >= window->min.y && bounds.max.y <= window->max.y;
}

}  // namespace

std::vector<BotStep> ListScroll::Towards(GameSession& session,
                                         std::function<const eng::Button*()> button,
                                         const std::string& what) {
    std::vector<BotStep> steps;
    for (int i = 0; i < kDrags; ++i) {
        auto dragged = std::make_shared<bool>(false);
        BotStep drag;
        drag.what = fmt::format("the list (a drag towards {})", what);
        drag.where = [&session, button]() -> std::optional<glm::vec2> {
            const eng::Button* b = button();
            const eng::ScrollView* view = ListOf(b);
            if (!view || !Controls::Shown(b->gameObject)) {
                return std::nullopt;
            }
            const std::optional<eng::Rect> window = WindowOf(view);
            if (!window || window->IsEmpty()) {
                return std::nullopt;
            }
            // The finger starts in the middle of the window, where the list takes it.
            const glm::vec2 at = window->Center();
            return ReachesList(session.Engine(), view, at) ? std::optional<glm::vec2>(at)
                                                           : std::nullopt;
        };
        drag.dragBy = [button, dragged]() {
            *dragged = true;
            const eng::Button* b = button();
            const eng::ScrollView* view = ListOf(b);
            const auto* rect = b ? b->gameObject->GetComponent<eng::RectTransform>() : nullptr;
            const std::optional<eng::Rect> window = view ? WindowOf(view) : std::nullopt;
            if (!rect || !window) {
                return glm::vec2(0.0f);
            }
            // The list follows the finger: move it by what brings the button to the middle.
            const float most = kMostShare * window->Height();
            const float by =
                std::clamp(window->Center().y - rect->ScreenBounds().Center().y, -most, most);
            return glm::vec2(0.0f, by);
        };
        drag.restFrames = kRestFrames;
        drag.done = [button, dragged] {
            const eng::Button* b = button();
            const eng::ScrollView* view = ListOf(b);
            // A button in no list has nothing to scroll: its own step waits for it.
            return *dragged || !view || InWindow(view, b);
        };
        steps.push_back(drag);
    }
    return steps;
}

}  // namespace bot
