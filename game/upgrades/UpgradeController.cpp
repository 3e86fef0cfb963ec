/*
 * Prices, sells and animates one row of an upgrade list. ShowOffer sets the row's button and texts
 * from the cost, and a press on a zone row goes through OnClickUpgrade, which checks the money,
 * pays, raises the level in the HUD's table and in the saved state, and then applies what the kind
 * changes: income, crew or speed. During the upgrade lesson TutorialPurchase replaces that path. A
 * sale row's press is only passed on to its callback. Cost and count must be set before either
 * press.
 */
#include "game/upgrades/UpgradeController.hpp"
#include "game/core/LessonStep.hpp"

#include "engine/anim/ParticleEffect.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/core/Show.hpp"
#include "game/core/UnitConverter.hpp"
#include "game/core/YardHud.hpp"
#include "game/core/economy/quayForge_Ecotable.hpp"
#include "game/yard/GameManager.hpp"

#include <cmath>

namespace qf {

namespace {

constexpr float kButtonSwell = 1.5f;
// One half of the swell: growing and shrinking take this long each, so the button is back at rest
// after 0.3 seconds, just as the icon's flight ends.
constexpr float kButtonSwellSeconds = 0.15f;
constexpr float kIconRise = 100.0f;
constexpr float kIconSeconds = 0.3f;
constexpr float kNewWorkerInterval = 1.0f;

// Counts as map 0 while there is no LoadingManager.
int CurrentMap() {
    const LoadingManager* loading = LoadingManager::Instance();
    return loading ? loading->currentMap : 0;
}

}  // namespace

void UpgradeController::RegisterEarningUpgrade(EarningUpgradeCallback cb) {
    // Nothing filters duplicates, so a callback registered twice runs twice for each earning
    // purchase.
    mlistEarningCallback.push_back(std::move(cb));
}

int UpgradeController::WorkersCrossed(const quayForge_Ecotable& table, int from, int to) {
    const auto& rows = table.Upgrade_Worker;
    if (rows.empty()) {
        return 0;
    }
    // Levels outside the table are clamped to its first or last row, and each end is floored
    // before subtracting. Going from 2.8 to 3.1 therefore gives one worker, though the difference
    // is only 0.3, while 3.1 to 3.9 gives none.
    auto whole = [&rows](int level) {
        const int row = std::max(0, std::min(level, static_cast<int>(rows.size()) - 1));
        return std::floor(rows[static_cast<size_t>(row)].worker);
    };
    return static_cast<int>(whole(to) - whole(from));
}

void UpgradeController::ShowOffer(double money, bool maxed) {
    // The same test as in OnClickUpgrade: money equal to the price is enough.
    const bool payable = !maxed && money >= cost;
    Show(imageDisabled, !payable);
    if (maxed) {
        Show(imageUp, false);
    }
    if (buttonUpgrade) {
        buttonUpgrade->gameObject->SetActive(!maxed);
        buttonUpgrade->interactable = payable;
    }
    if (textCost) {
        textCost->text = UnitConverter::ConvertDown(cost);
    }
    if (!textReason) {
        return;
    }
    // Count and reason share one place, so exactly one of them is shown. With a cost of 1200 and
    // 500 held, the reason is built from the missing 700.
    Show(textNumUpgrade, payable);
    Show(textReason, !payable);
    if (!payable) {
        textReason->text = maxed ? "Max level" : "Need " + UnitConverter::ConvertUp(cost - money);
    }
}

void UpgradeController::OnClickUpgrade() {
    YardHud* ui = hud.Get();
    DataManager* data = dataManager.Get();
    // PayAndRaise, RaiseSavedLevel, ApplyIncome and TutorialPurchase use these managers without
    // checking them again, so this test has to come before any of them.
    if (!ui || !data) {
        return;
    }
    // The row was priced at the last refresh; money spent since then (a zone unlock) may no
    // longer pay for it, and a purchase never runs the money below its price.
    if (ui->Money() < cost) {
        ui->RefreshUI();
        return;
    }
    if (data->state.numTutorialStep == LessonStep::UpgradeLesson) {
        TutorialPurchase();
        ui->RefreshUI();
        return;
    }
    // Paying comes before the refresh at the end, because both level tables are raised by the
    // numUpgrade this offer was priced for.
    PayAndRaise();
    const int g = RaiseSavedLevel();
    switch (Kind()) {
        case UpgradeKind::Earning: {
            // The income is updated before anyone is told, so the callbacks below already read the
            // new value.
            ApplyIncome(g);
            if (onEarningRaised) {
                onEarningRaised();
            }
            // A listener may register another; call those present now, in order.
            const auto listeners = mlistEarningCallback;
            for (const auto& cb : listeners) {
                if (cb) {
                    cb();
                }
            }
            break;
        }
        case UpgradeKind::Workers:
            // The level is paid for and saved either way; new workers are sent only while the
            // zone's entry is 0.
            if (data->state.listZoneFinish[g] == 0) {
                StartNewWorkers();
            }
            break;
        default:
            if (GameManager* game = gameManager.Get()) {
                game->UpgradeSpeedForZone(zone);
            }
            break;
    }
    ui->RefreshUI();
}

void UpgradeController::TutorialPurchase() {
    DataManager* data = dataManager.Get();
    // Indexed by numStep2: the lesson sells workers first, then speed, then earning. A press on
    // another row, or a step outside 0 to 2, returns before any money is taken.
    static constexpr UpgradeKind kActingRow[] = {UpgradeKind::Workers, UpgradeKind::Speed,
                                                 UpgradeKind::Earning};
    if (data->state.numStep2 < 0 || data->state.numStep2 > 2 ||
        Kind() != kActingRow[data->state.numStep2]) {
        return;
    }
    PayAndRaise();
    const int g = RaiseSavedLevel();
    switch (data->state.numStep2) {
        case 0:
            StartNewWorkers();
            data->state.numStep2 = 1;
            break;
        case 1:
            if (GameManager* game = gameManager.Get()) {
                game->UpgradeSpeedForZone(zone);
            }
            data->state.numStep2 = 2;
            break;
        default:
            ApplyIncome(g);
            data->state.numStep2 = 3;
            data->state.numTutorialStep = LessonStep::ForemanLesson;
            break;
    }
    // Called after the step has moved on, so the listener sees the next step, or the foreman
    // lesson after the third purchase.
    if (onLessonUpgrade) {
        onLessonUpgrade();
    }
}

void UpgradeController::PayAndRaise() {
    YardHud* ui = hud.Get();
    InitButtonEffect2();
    if (zone >= 0 && zone < YardHud::kZones) {
        if (eng::ParticleEffect* effect = ui->listUpgradeEffects[zone]) {
            effect->Play();
        }
    }
    ui->SpendMoney(cost);
    // This table is indexed by zone of the map and row kind, while the saved lists use the global
    // zone. RaiseSavedLevel must follow with the same count to keep the two in step.
    ui->listListUpgradeLevel[zone][idUpgrade] += numUpgrade;
}

int UpgradeController::RaiseSavedLevel() {
    DataManager* data = dataManager.Get();
    // With three zones to a map, zone 2 of map 1 is global zone 1 * 3 + 2 = 5.
    const int g = CurrentMap() * YardHud::kZones + zone;
    switch (Kind()) {
        case UpgradeKind::Earning:
            data->state.listLevelEarning[g] += numUpgrade;
            break;
        case UpgradeKind::Speed:
            data->state.listLevelSpeed[g] += numUpgrade;
            break;
        default:
            data->state.listLevelWorker[g] += numUpgrade;
            break;
    }
    return g;
}

void UpgradeController::ApplyIncome(int g) {
    DataManager* data = dataManager.Get();
    YardHud* ui = hud.Get();
    const int level = data->state.listLevelEarning[g];
    // Rows are earning levels and columns global zones. A level beyond the table leaves the zone's
    // income as it was.
    if (level >= 0 && level < static_cast<int>(data->listUpgradeIncome.size())) {
        ui->listIncome[zone] = data->listUpgradeIncome[level][g];
    }
}

void UpgradeController::StartNewWorkers() {
    // The HUD manager owns the routine: the row's panel may be hidden (another zone shown, the
    // popup closed) before every new worker has arrived.
    if (YardHud* ui = hud.Get()) {
        ui->RoutineOwner().StartCoroutine(CoWaitNewWorker(numUpgrade));
    }
}

eng::Routine UpgradeController::CoWaitNewWorker(int bought) {
    const DataManager* data = dataManager.Get();
    const YardHud* ui = hud.Get();
    if (!data || !ui || !data->upgradeDatas) {
        co_return;
    }
    // Zone and count are held by the routine itself, since the row's own fields may change while
    // it waits between workers.
    const int workZone = zone;
    // PayAndRaise has already raised this level, so the old one is found by subtracting: 10 levels
    // bought up to 15 are checked from 5 to 15.
    const int level = ui->listListUpgradeLevel[workZone][idUpgrade];
    const int added = WorkersCrossed(*data->upgradeDatas, level - bought, level);
    for (int n = 0; n < added; ++n) {
        // Looked up anew each round, as the manager may go away during the wait. The first worker
        // comes without delay, the others one interval apart.
        if (GameManager* game = gameManager.Get()) {
            game->SetUpNewWorker(workZone);
        }
        co_await eng::WaitForSeconds{kNewWorkerInterval};
    }
}

void UpgradeController::OnClickUpgradeSale() {
    if (buySale) {
        buySale(*this);
    }
}

void UpgradeController::InitButtonEffect2() {
    const YardHud* ui = hud.Get();
    // Without a HUD the panel is null, and only the button swells.
    ButtonEffect(ui ? ui->panelEffect : nullptr);
}

void UpgradeController::ButtonEffect(eng::GameObject* effectPanel) {
    eng::Engine& engine = GetEngine();
    eng::GameObject* swelling = buttonArea;
    if (!swelling && buttonUpgrade) {
        swelling = buttonUpgrade->gameObject;
    }
    if (swelling) {
        eng::Transform& button = swelling->transform;
        engine.tweens.Scale(button, glm::vec3(kButtonSwell), kButtonSwellSeconds)
            ->SetEase(eng::Ease::Linear);
        // The delay makes shrinking wait until the growing is over; otherwise both tweens would
        // drive the scale at once. The target is a fixed 1, so repeated presses don't build up.
        engine.tweens.Scale(button, glm::vec3(1.0f), kButtonSwellSeconds)
            ->SetEase(eng::Ease::Linear)
            .SetDelay(kButtonSwellSeconds);
    }
    if (!icon || !effectPanel) {
        return;
    }
    eng::RectTransform* copy =
        eng::RectTransform::Create(engine, "UpgradeIconEffect", &effectPanel->transform);
    auto* image = copy->gameObject->AddComponent<eng::Image>();
    image->sprite = icon->sprite;
    image->color = icon->color;
    image->preserveAspect = icon->preserveAspect;
    // The flying copy must not catch presses meant for the buttons beneath it.
    image->raycastTarget = false;
    if (const eng::RectTransform* source = icon->Rect()) {
        copy->SetSize(source->Size());
    }
    // Placed over the row's icon first, because the move below computes its end from the local
    // position this produces.
    copy->transform->SetPosition(icon->transform->Position());
    engine.tweens
        .LocalMove(*copy->transform, copy->transform->localPosition + glm::vec3(0, kIconRise, 0),
                   kIconSeconds)
        ->SetEase(eng::Ease::Linear);
    // Removed after the same time as the rise, so no copies pile up in the panel.
    engine.Destroy(copy->gameObject, kIconSeconds);
}

}  // namespace qf
