/*
 * Places a plate on the screen above each tagged spot of the yard and bounces an arrow over the
 * one whose upgrade is the cheapest the money can pay. LateUpdate moves the plates every frame,
 * while the arrow's goal and the test for UI over a plate are worked out only every 0.2 s and kept
 * in between in goal and covered. Both refer to tags by index, so they hold only while the order
 * of tags stays the same. No plate shows before the lesson is finished.
 */
#include "game/hud/YardTags.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiTree.hpp"
#include "game/core/GameState.hpp"
#include "game/core/LessonStep.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/core/Show.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/sale/SaleManager.hpp"
#include "game/upgrades/UpgradeController.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace qf {

namespace {

// Hiding under the HUD is checked ten times a second; the plates follow the camera every frame.
constexpr float kCheckSeconds = 0.2f;
constexpr float kBounceSeconds = 0.8f;
constexpr float kBounceHeight = 18.0f;
constexpr float kTwoPi = 6.28318531f;
constexpr float kEdgeMargin = 12.0f;

// The price of the row's offer when the money pays it now, else a negative number.
double PayableCost(const UpgradeController* row, double money) {
    // A hidden or disabled button means there is no offer, whatever the row's cost; a cost equal
    // to the money is still payable.
    if (!row || !row->buttonUpgrade || !row->buttonUpgrade->gameObject->ActiveSelf() ||
        !row->buttonUpgrade->interactable || row->cost > money) {
        return -1.0;
    }
    return row->cost;
}

}  // namespace

// Returns the index of the tag, not of the row, that owns the cheapest payable offer, or -1 when
// nothing can be paid. A negative zone stands for the sale yard and reads saleRows, which may be
// null; a closed zone, or one outside either list, is skipped. The comparison is strict, so of two
// offers at 50 the earlier tag wins.
int YardTags::CheapestAffordable(const std::vector<Tag>& tags,
                                 const std::vector<std::vector<UpgradeController*>>& zoneRows,
                                 const std::vector<UpgradeController*>* saleRows,
                                 const std::vector<bool>& zoneOpen, double money) {
    int best = -1;
    double bestCost = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < tags.size(); ++i) {
        const int zone = tags[i].zone;
        const std::vector<UpgradeController*>* rows = nullptr;
        if (zone < 0) {
            rows = saleRows;
        } else if (static_cast<size_t>(zone) < zoneRows.size() &&
                   static_cast<size_t>(zone) < zoneOpen.size() && zoneOpen[zone]) {
            rows = &zoneRows[static_cast<size_t>(zone)];
        }
        if (!rows) {
            continue;
        }
        for (const UpgradeController* row : *rows) {
            const double cost = PayableCost(row, money);
            if (cost >= 0.0 && cost < bestCost) {
                bestCost = cost;
                best = static_cast<int>(i);
            }
        }
    }
    return best;
}

bool YardTags::Open(const Tag& tag) const {
    if (tag.zone < 0) {
        return true;
    }
    const GameState& state = ui->state;
    const LoadingManager* loading = LoadingManager::Instance();
    const int map = loading ? loading->currentMap : 0;
    // Unlock flags lie three to a map: zone 2 of map 1 is entry 5. An entry past the end of the
    // list counts as closed.
    const size_t g = static_cast<size_t>(map * 3 + tag.zone);
    return g < state.listOperatorUnlock.size() && state.listOperatorUnlock[g] == 1;
}

void YardTags::LateUpdate() {
    if (!ui) {
        return;
    }
    const eng::Engine& engine = GetEngine();
    const eng::Camera* view = camera ? camera->GetComponent<eng::Camera>() : nullptr;
    const bool lessonOver = ui->state.numTutorialStep >= LessonStep::Finished;
    const float dt = GetTime().unscaledDeltaTime;
    // New tags start as covered, so their plates stay hidden until a check finds them clear.
    covered.resize(tags.size(), true);
    timeSinceCheck += dt;
    const bool check = timeSinceCheck >= kCheckSeconds;
    if (check) {
        timeSinceCheck = 0.0f;
        std::vector<bool> open;
        for (int z = 0; z < 3; ++z) {
            Tag probe;
            probe.zone = z;
            open.push_back(Open(probe));
        }
        const SaleManager* sale = SaleManager::Instance();
        // The goal is chosen by price alone; if its plate is covered, no other tag takes over the
        // arrow.
        goal = CheapestAffordable(tags, ui->listListUpgrade,
                                  sale ? &sale->upgrades.listUpgrade : nullptr, open,
                                  ui->state.moneyTotal);
    }
    bounceTime = std::fmod(bounceTime + dt, kBounceSeconds);
    float scale = 1.0f;
    float screenWidth = 0.0f;
    // Without a canvas on the parent the scale stays 1 and the width 0, which leaves plates
    // unclamped at the edges.
    if (const eng::Transform* parent = transform->Parent()) {
        if (const auto* canvas = parent->gameObject->GetComponent<eng::Canvas>()) {
            scale = canvas->ScaleFactor();
            screenWidth = canvas->Size().x * scale;
        }
    }
    for (size_t i = 0; i < tags.size(); ++i) {
        Tag& tag = tags[i];
        if (!tag.plate || !tag.anchor) {
            continue;
        }
        bool shown = lessonOver && view && Open(tag);
        glm::vec3 screen(0.0f);
        if (shown) {
            screen = view->WorldToScreenPoint(tag.anchor->transform.Position() +
                                              glm::vec3(0.0f, tag.height, 0.0f));
            // A point behind the camera still projects to screen coordinates, so only a positive
            // depth counts as visible.
            shown = screen.z > 0.0f;
            // A building at the screen's edge keeps its whole plate on the screen.
            const float half = tag.halfWidth * scale + kEdgeMargin * scale;
            // std::clamp needs its low bound not above its high one, hence the width test. With
            // halfWidth 60, scale 2 and a 1080 wide screen, half is 120 + 24 = 144 and x stays
            // within 144 to 936.
            if (screenWidth > 2.0f * half) {
                screen.x = std::clamp(screen.x, half, screenWidth - half);
            }
        }
        if (shown && check) {
            // Over the HUD's panels and buttons, or a popup, the plate would read as part of it.
            const float half = tag.halfWidth * scale;
            const float top = tag.plateHeight * scale;
            // One walk of the UI for the plate's four points: these checks run all day long.
            const glm::vec2 at(screen);
            // The plate stands on its screen point and grows upwards: the points are its foot,
            // both sides at half height and the middle of its top.
            const std::array<glm::vec2, 4> points = {at, at + glm::vec2(-half, top * 0.5f),
                                                     at + glm::vec2(half, top * 0.5f),
                                                     at + glm::vec2(0.0f, top)};
            // Only plates otherwise shown are tested; a hidden one keeps its last result until a
            // check finds it in view.
            covered[i] = eng::UiTree::IsAnyPointOverUI(engine, points);
        }
        shown = shown && !covered[i];
        Show(tag.plate, shown);
        if (!shown) {
            continue;
        }
        tag.plate->transform.SetPosition({screen.x, screen.y, 0.0f});
        const bool isGoal = static_cast<int>(i) == goal;
        Show(tag.arrow, isGoal);
        if (isGoal && tag.arrow) {
            // The lift goes from 0 to 18 at 0.4 s and back to 0 at 0.8 s, on top of a gap of 8
            // above the plate.
            const float lift =
                kBounceHeight * 0.5f * (1.0f - std::cos(kTwoPi * bounceTime / kBounceSeconds));
            if (auto* rect = tag.arrow->GetComponent<eng::RectTransform>()) {
                rect->SetAnchoredPosition({0.0f, tag.plateHeight + 8.0f + lift});
            }
        }
    }
}

}  // namespace qf
