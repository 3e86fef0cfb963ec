/*
 * Plays the game through its own controls and measures how far it gets. Each frame Tick first lets
 * Observe follow the money and sample progress, then either moves the running action on or, once
 * the pause is over, has Decide choose the next one. A decision becomes a list of BotSteps whose
 * lambdas say where to tap, when the tap has been answered and what to book afterwards; the runner
 * works through them over later frames. The lambdas look their objects up again on each call,
 * because popups, yards and the managers themselves can go away between frames. BeforeQuit and
 * AfterLaunch must enclose a restart, or the loaded money would count as earned.
 */
#include "bot/BotPlayer.hpp"

#include "bot/Controls.hpp"
#include "bot/GameSession.hpp"
#include "bot/LessonGuide.hpp"
#include "bot/ListScroll.hpp"
#include "bot/Progress.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/EnabledRegistry.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiTree.hpp"
#include "game/ads/AdsDailyLimit.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/camera/MomentCamera.hpp"
#include "game/company/CompanyManager.hpp"
#include "game/company/CompanyRules.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LessonStep.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/core/economy/IncomeFormula.hpp"
#include "game/core/economy/quayForge_Ecotable.hpp"
#include "game/crew/CaptainController.hpp"
#include "game/crew/OperatorManager.hpp"
#include "game/crew/PopupCaptain.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/lesson/TutorialManager.hpp"
#include "game/maps/LevelController.hpp"
#include "game/maps/MapManager.hpp"
#include "game/rewards/PopupLevelUp.hpp"
#include "game/rewards/PopupSessionReward.hpp"
#include "game/rewards/SessionRewardController.hpp"
#include "game/sale/PopupSaleUpgrade.hpp"
#include "game/sale/SaleHouseController.hpp"
#include "game/sale/SaleManager.hpp"
#include "game/upgrades/OperatorController.hpp"
#include "game/upgrades/PopupUpgrade.hpp"
#include "game/upgrades/UpgradeController.hpp"
#include "game/upgrades/ZoneController.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/YardSummary.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace bot {

namespace {

using qf::DataManager;
using qf::GameUIManager;
using qf::PopupUpgrade;

constexpr int kZones = 3;
// The yard staffs at most this many workers a zone, whatever the crew level says.
constexpr float kMaxWorkers = static_cast<float>(qf::GameManager::kMaxWorkersPerZone);
// Seconds over which the earned money per second is averaged.
constexpr size_t kRateWindow = 300;
// Indexed by Candidate::kind: 0 to 2 are a workshop's rows, and from kSaleKinds on come the sale
// yard's, so kind 4 is row 1 there. The unlocks use -1 (a zone) and -2 (the next map) and must not
// be looked up here. Buy also passes these names to Progress::Spend, so changing one changes the
// report.
constexpr const char* kKindNames[] = {"earning", "speed", "workers", "sale price", "test speed"};
constexpr int kSaleKinds = 3;
constexpr int kLevels[] = {5, 10, 20};
// Seconds between looks for a vacant captain in view.
constexpr double kCaptainLookSeconds = 30.0;
// An upgrade must pay for itself within this share of the time left to the next unlock.
constexpr double kPaybackShare = 0.5;

// Falls back to map 0 while no LoadingManager exists, so index arithmetic on the result stays
// valid.
int CurrentMap() {
    const qf::LoadingManager* loading = qf::LoadingManager::Instance();
    return loading ? loading->currentMap : 0;
}

// Zones count from 1 within the current map, while the saved list runs over all maps: zone 2 of
// map 1 is entry 1 * 3 + 2 - 1 = 4. The first zone of a map is open whatever the list says, and an
// entry past the list's end counts as locked.
bool ZoneUnlocked(const DataManager& data, int zone) {
    const size_t g = static_cast<size_t>(CurrentMap() * kZones + zone - 1);
    return zone == 1 ||
           (g < data.state.listOperatorUnlock.size() && data.state.listOperatorUnlock[g] == 1);
}

// The popup has slid in on this zone (1..3).
bool PopupOpenOn(int zone) {
    const PopupUpgrade* popup = PopupUpgrade::Instance();
    // The bot counts a map's zones from 1; the popup counts global zones as the state does.
    const int g = PopupUpgrade::FirstZone() + zone - 1;
    // All three must hold: the popup exists, has finished sliding, and stands on this zone. A tap
    // sent earlier could land on a row that is still moving or that belongs to the neighbouring
    // workshop.
    if (!popup || !popup->isOpenDone || popup->currentZone != g) {
        return false;
    }
    // An unlocked zone shows its workshop and a locked one its ground. Either being open will do,
    // which lets OpenZone serve both Buy and Unlock.
    const qf::OperatorController* op = popup->Operator(g);
    const qf::ZoneController* ground = popup->Zone(g);
    return (op && op->isOpen) || (ground && ground->isOpen);
}

// Not the opposite of PopupOpenOn: while the popup stands on another zone both are false. A
// missing popup counts as closed, so steps that wait for it to close can end.
bool PopupClosed() {
    const PopupUpgrade* popup = PopupUpgrade::Instance();
    return !popup || !popup->isOpenDone;
}

eng::Button* ButtonOf(const eng::GameObject* object) {
    return object ? object->GetComponent<eng::Button>() : nullptr;
}

// The simulated advertisement's own canvas, while one is on the screen: found among the few
// enabled canvases, as the bot asks for it before every decision.
const eng::GameObject* AdvertCanvas(const eng::Engine& engine) {
    const eng::Canvas* canvas =
        eng::EnabledRegistry<eng::Canvas>::Find(engine, [](const eng::Canvas& c) {
            // A canvas already marked for destruction is skipped, so an advertisement that is on
            // its way out reads as closed at once.
            return c.gameObject->name == "HouseAdvert" && !c.gameObject->IsDestroyRequested();
        });
    return canvas ? canvas->gameObject : nullptr;
}

// The simulated advertisement's close button, while one is on the screen.
eng::Button* AdvertClose(const eng::Engine& engine) {
    const eng::GameObject* canvas = AdvertCanvas(engine);
    return canvas ? Controls::FindButton(canvas, "Close", Controls::Look::Shown) : nullptr;
}

bool AdvertOpen(const eng::Engine& engine) {
    const eng::GameObject* canvas = AdvertCanvas(engine);
    return canvas && Controls::Shown(canvas);
}

eng::Button* MenuButton(const eng::Engine& engine, const char* name) {
    return Controls::FindButton(engine.Find("BottomMenu"), name, Controls::Look::Shown);
}

// The result may be null in three cases: no MapManager, a map past the end of the list, or an
// empty entry in it. Callers have to test it.
const qf::LevelController* Card(int map) {
    const qf::MapManager* maps = qf::MapManager::Instance();
    return maps && static_cast<size_t>(map) < maps->listLevel.size()
               ? maps->listLevel[static_cast<size_t>(map)]
               : nullptr;
}

bool MapListShown() {
    const GameUIManager* ui = GameUIManager::Instance();
    return ui && Controls::Shown(ui->popupMap);
}

bool ShopShown() {
    const GameUIManager* ui = GameUIManager::Instance();
    return ui && Controls::Shown(ui->popupShop);
}

// A sale pays when it at least doubles what the shares add to all income, or, once the run has
// stalled (nothing bought for a while), when it adds a quarter.
constexpr double kSaleGain = 2.0;
constexpr double kStalledSaleGain = 1.25;
constexpr double kStalledSeconds = 20.0 * 60.0;

eng::Button* PopupButton(const char* name) {
    const GameUIManager* ui = GameUIManager::Instance();
    return ui ? Controls::FindButton(ui->popupUpgrade, name) : nullptr;
}

}  // namespace

// The seed is mixed with a constant so that the bot's pauses do not repeat the numbers of another
// generator seeded with the plain value. The same settings still give the same pauses.
BotPlayer::BotPlayer(GameSession& s, const BotSettings& set, Progress& p)
    : session(s), settings(set), progress(p), runner(s), random(set.seed ^ 0xB07B07ull) {
    runner.SetPause(settings.actionWait);
}

// The gate for everything else here: Observe and Choose use the UI, the data and its upgrade
// tables without a null check, and OpenZone and StartCaptains do the same with the popup and the
// crew. A pointer dropped from this test would be followed unchecked while the game is still
// loading.
bool BotPlayer::GameReady() const {
    const DataManager* data = DataManager::Instance();
    return GameUIManager::Instance() && data && data->IsLoaded() && data->upgradeDatas &&
           PopupUpgrade::Instance() && qf::OperatorManager::Instance();
}

// Must run while the old game still exists, since the yard's ship count is read from it and
// carried over in Progress. A lastMoney of -1 marks the money as unknown: the first frame after
// the launch then only sets a new base, instead of booking the whole loaded balance as income.
// Clearing offlineShown keeps a popup that was open at the quit from looking collected.
void BotPlayer::BeforeQuit() {
    runner.Cancel();
    if (const qf::YardSummary* summary = qf::YardSummary::Instance()) {
        progress.AddShipsSold(summary->shipsSold);
    }
    lastMoney = -1.0;
    offlineShown = false;
}

// The usual pause also runs after a launch, while the look for captains is due at once, since any
// play time has passed 0.
void BotPlayer::AfterLaunch() {
    nextAction = session.PlaySeconds() + settings.actionWait;
    nextCaptainLook = 0.0;
}

std::optional<glm::vec2> BotPlayer::ButtonAt(const eng::Button* button) const {
    return Controls::ButtonPoint(session.Engine(), button);
}

void BotPlayer::Tick() {
    if (!GameReady()) {
        return;
    }
    // A bot that plays aims its taps at a yard held still; the idle bot leaves the screen alone
    // as a watching player does, and is shown the ships' moments.
    if (qf::MomentCamera* moments = qf::MomentCamera::Instance()) {
        moments->followsShips = settings.policy == "idle";
    }
    // Runs ahead of the runner and on busy frames too. Income is the difference between two
    // neighbouring frames, so a skipped frame would mix earnings with what was spent in it.
    Observe();
    if (runner.Busy()) {
        runner.Tick();
        // The pause starts when the action ends, not when it began, so a long action does not eat
        // up the rest that follows it. The random part keeps the decisions from falling into a
        // fixed rhythm.
        if (!runner.Busy()) {
            nextAction = session.PlaySeconds() + settings.actionWait +
                         random.Value() * settings.actionJitter;
        }
        return;
    }
    if (session.PlaySeconds() >= nextAction) {
        Decide();
        if (!runner.Busy()) {
            // Nothing worth doing: look again in a moment.
            nextAction = session.PlaySeconds() + settings.actionWait;
        } else {
            // The first step starts in the same frame as the decision, while the screen is still
            // as Decide saw it.
            runner.Tick();
        }
    }
}

// Works at two rates: the money is compared every frame, while the milestones and the report row
// below are taken once every 60 frames.
void BotPlayer::Observe() {
    const GameUIManager* ui = GameUIManager::Instance();
    const DataManager* data = DataManager::Instance();
    // Money that came in this frame; spending only lowers it.
    const double money = ui->state.moneyTotal;
    // The popup going from shown to hidden marks the frame in which the time away is paid out.
    const bool offline = Controls::Shown(ui->popupEarning);
    // The offline income comes once, when its popup is collected.
    const bool collected = offlineShown && !offline;
    offlineShown = offline;
    if (lastMoney >= 0.0 && money > lastMoney) {
        earnedAll += money - lastMoney;  // all that came in, the time away's pay too
        // The pay for time away stays out of the rate, which has to describe the running yard. One
        // payout of 5000 would lift the average over a 300 s window by about 16.7 a second and
        // make Choose misjudge every upgrade until it left the window.
        if (!collected) {
            earnedThisSecond += money - lastMoney;
        }
    }
    lastMoney = money;

    // 60 frames make one game second, so each sample below stands for one second and the windows
    // can be counted in samples.
    if (++framesSeen % 60 != 0) {
        return;
    }
    earnedSeconds.push_back(earnedThisSecond);
    earnedThisSecond = 0.0;
    if (earnedSeconds.size() > kRateWindow) {
        earnedSeconds.erase(earnedSeconds.begin());
    }
    const qf::YardSummary* sold = qf::YardSummary::Instance();
    // A running total, not a count per second. The ships of earlier launches are added so that the
    // series does not drop back to zero at a restart, which would give ShipRate a negative result.
    soldSeconds.push_back(progress.ShipsSoldBefore() + (sold ? sold->shipsSold : 0));
    if (soldSeconds.size() > kRateWindow * 2) {
        soldSeconds.erase(soldSeconds.begin());
    }
    const double clock = session.ClockSeconds();
    // A lesson in progress is noted as started; the milestone needs the saved step to have reached
    // the end as well. In between, with no lesson running and the step still short, nothing is
    // reported.
    if (LessonGuide::Running()) {
        progress.LessonStarted();
    } else if (data->state.numTutorialStep >= qf::LessonStep::Finished) {
        progress.Reach("lesson", clock);
    }
    // Every third entry is the first zone of a map, which is open anyway and so no milestone. The
    // names count zones across maps from 1: entry 4 is reported as "zone 5".
    for (size_t g = 0; g < data->state.listOperatorUnlock.size(); ++g) {
        if (g % kZones != 0 && data->state.listOperatorUnlock[g] == 1) {
            progress.Reach(fmt::format("zone {}", g + 1), clock);
        }
    }
    for (int level : kLevels) {
        if (data->state.numLevel >= level) {
            progress.Reach(fmt::format("level {}", level), clock);
        }
    }
    // The purchase starts a wait, and the unlocked count rises when the wait is over. Testing both
    // catches the purchase even if the wait began and ended between two samples.
    const bool waiting =
        data->state.listMapIsWaitToUnlock.size() > 1 && data->state.listMapIsWaitToUnlock[1] == 1;
    if (waiting || data->state.numMapUnlocked >= 2) {
        progress.Reach("map 1 bought", clock);
    }
    if (data->state.numMapUnlocked >= 2) {
        progress.Reach("map 1 waited", clock);
    }
    const int map = CurrentMap();
    if (map == 1) {
        progress.Reach("map 1 opened", clock);
    }
    Progress::Row row;
    row.playSeconds = session.PlaySeconds();
    row.clockSeconds = clock;
    row.money = money;
    // What the upgrade tables promise for this map and the others. The next field holds what
    // really came in, and YardShare works from the gap between the two.
    row.incomePerSecond = data->GetIncomeForMap(map) + data->GetIncomeFromOtherMap(map);
    row.earnedPerSecond = EarnedRate();
    row.level = data->state.numLevel;
    row.zones = 0;
    // Counts the zones of the current map only, so the figure can fall when the bot moves on to
    // the next map.
    for (int zone = 1; zone <= kZones; ++zone) {
        row.zones += ZoneUnlocked(*data, zone) ? 1 : 0;
    }
    row.map = map;
    const qf::YardSummary* summary = qf::YardSummary::Instance();
    row.shipsSold = progress.ShipsSoldBefore() + (summary ? summary->shipsSold : 0);
    row.earnedTotal = earnedAll;
    row.shares = data->state.company.sharesEarned;
    progress.Sample(row);
}

// Divides by the samples at hand, not by the full window, so the rate is right early in a run: 200
// earned over the first 10 samples gives 20 a second. It is 0 until the first second is complete,
// and callers that divide by it put a floor under it.
double BotPlayer::EarnedRate() const {
    if (earnedSeconds.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (double e : earnedSeconds) {
        sum += e;
    }
    return sum / static_cast<double>(earnedSeconds.size());
}

// The samples are totals, so the rate is last minus first over the number of gaps, one fewer than
// the samples: going from 3 to 15 ships over 121 samples gives 12 / 120 = 0.1 ships a second. With
// fewer than two samples there is no gap to divide by.
double BotPlayer::ShipRate() const {
    if (soldSeconds.size() < 2) {
        return 0.0;
    }
    return static_cast<double>(soldSeconds.back() - soldSeconds.front()) /
           static_cast<double>(soldSeconds.size() - 1);
}

// Tells which part of the promised income the yard really brings in. Choose uses it to bring
// promised and measured gains to the same scale.
double BotPlayer::YardShare(double earned) const {
    const DataManager* data = DataManager::Instance();
    const int map = CurrentMap();
    const double rows = data->GetIncomeForMap(map) + data->GetIncomeFromOtherMap(map);
    // Without any promised income there is nothing to compare with, so the promise is taken at
    // face value and the division is avoided.
    if (rows <= 0.0) {
        return 1.0;
    }
    // The level bar pays its reward once per 2n - 1 seconds; the rest came from the yard.
    const int n = std::max(data->state.numLevel, 1);
    // The level reward is not the yard's work and is taken out first. At level 10 a reward of 190
    // spread over 2 * 10 - 1 = 19 s is 10 a second; with 60 earned and 100 promised, the share is
    // (60 - 10) / 100 = 0.5.
    const double levelBar = qf::PopupLevelUp::LevelRewardNow(n) / static_cast<double>(2 * n - 1);
    // The floor of 0.05 matters to Choose, which both divides and multiplies by this share: it
    // keeps a yard that has just started, or earned nothing lately, from giving a zero or negative
    // divisor.
    return std::clamp((earned - levelBar) / rows, 0.05, 1.0);
}

// Takes a global zone and levels as table rows, so Choose can ask what a zone would earn at a
// level it has not bought yet. The lookups throw on a row past the sheet's end; callers check the
// last level first.
double BotPlayer::ZoneIncome(int global, int earning, int speed, float workers) const {
    const DataManager* data = DataManager::Instance();
    const qf::quayForge_Ecotable& table = *data->upgradeDatas;
    const size_t g = static_cast<size_t>(global);
    const float income = data->listUpgradeIncome.at(static_cast<size_t>(earning)).at(g);
    const float factor = table.Upgrade_Speed.at(static_cast<size_t>(speed)).speed;
    // Fractional workers count as progress towards the next one, as the row's bar shows.
    return qf::IncomeFormula::GetProgressIncome(std::min(workers, kMaxWorkers), income, factor);
}

// Picks what to buy now, or nothing when saving is better. It finds the affordable row with the
// most added income per coin among the open workshops and the sale yard, then the next unlock as
// the goal. A goal within reach wins over any row; otherwise the row has to pay back fast enough
// not to hold the goal up.
std::optional<BotPlayer::Candidate> BotPlayer::Choose() const {
    const DataManager* data = DataManager::Instance();
    const qf::quayForge_Ecotable& table = *data->upgradeDatas;
    const int map = CurrentMap();
    const double money = data->state.moneyTotal;

    std::optional<Candidate> best;
    for (int zone = 1; zone <= kZones; ++zone) {
        if (!ZoneUnlocked(*data, zone)) {
            continue;
        }
        const int g = map * kZones + zone - 1;
        const size_t gz = static_cast<size_t>(g);
        const int levels[] = {data->state.listLevelEarning.at(gz),
                              data->state.listLevelSpeed.at(gz),
                              data->state.listLevelWorker.at(gz)};
        const int le = levels[0], ls = levels[1], lw = levels[2];
        const float workers = table.Upgrade_Worker.at(static_cast<size_t>(lw)).worker;
        const double now = ZoneIncome(g, le, ls, workers);
        for (int kind = 0; kind < 3; ++kind) {
            const int level = levels[kind];
            const qf::UpgradeKind upgrade = static_cast<qf::UpgradeKind>(kind);
            // The step goes to row level + 1, which has to exist: in a sheet of 50 rows, level 49
            // is the last. This test also covers the level + 1 lookups of speed and workers below.
            if (level + 1 >= qf::EconomyLists::SheetRows(table, upgrade)) {
                continue;  // the last level is reached
            }
            const auto& prices = data->PriceList(upgrade);
            Candidate c;
            c.zone = zone;
            c.kind = kind;
            // The price of a step is stored with the level it starts from: going from level 4 to 5
            // costs what row 4 says.
            c.price = prices.at(static_cast<size_t>(level)).at(static_cast<size_t>(g));
            double after = now;
            if (kind == 0) {
                after = ZoneIncome(g, le + 1, ls, workers);
            } else if (kind == 1) {
                after = ZoneIncome(g, le, ls + 1, workers);
            } else {
                after = ZoneIncome(g, le, ls,
                                   table.Upgrade_Worker.at(static_cast<size_t>(lw + 1)).worker);
            }
            c.gain = after - now;
            // Rows the bot cannot pay for are left out here, so a better but dearer row does not
            // make it wait. Steps without a gain go too, which keeps the payback division further
            // down above zero.
            if (c.gain <= 0.0 || c.price > money) {
                continue;
            }
            // Compared by income added per coin, not by size: 4 a second for 100 (0.04) beats 10 a
            // second for 400 (0.025). On a tie the earlier zone and row stay.
            if (!best || c.gain / c.price > best->gain / best->price) {
                best = c;
            }
        }
    }

    // The sale yard's rows: a dearer sale pays on every ship sold; a faster test sells more
    // only while ships queue for the test place.
    const qf::SaleManager* sale = qf::SaleManager::Instance();
    // The sale house is asked for as well, because BuySale uses it without another check.
    if (sale && qf::SaleHouseController::Instance()) {
        const size_t m = static_cast<size_t>(map);
        for (int row = 0; row < qf::SaleUpgradeList::kRows; ++row) {
            const int level = qf::SaleUpgradeList::SavedLevel(*data, map, row);
            if (level + 1 >= qf::SaleUpgradeList::SheetRows(*data, row)) {
                continue;
            }
            Candidate c;
            c.kind = kSaleKinds + row;
            const auto& prices = row == 0 ? data->listSalePriceCost : data->listSaleSpeedCost;
            c.price = prices.at(static_cast<size_t>(level)).at(m);
            if (row == qf::SaleUpgradeList::kSalePrice) {
                const auto& pays = data->listSalePriceIncome;
                // Ships sold per second times the extra pay per ship: 0.1 ships a second and 50
                // more for each give 5 a second. Until two samples exist the ship rate is 0 and
                // the row is passed over.
                c.gain = ShipRate() * (pays.at(static_cast<size_t>(level + 1)).at(m) -
                                       pays.at(static_cast<size_t>(level)).at(m));
            } else if (sale->ShipsWaiting() > 0) {
                const auto& speed = table.Upgrade_Speed_Test;
                const double more = speed.at(static_cast<size_t>(level + 1)).speed -
                                    speed.at(static_cast<size_t>(level)).speed;
                // Extra speed turned into extra sales: a price of 200, a speed that rises by 0.2
                // and a test of 10 s give 200 * 0.2 / 10 = 4 a second. The floor of 1 keeps a very
                // short test from blowing the figure up. With no ship waiting the gain stays at
                // its default.
                c.gain = sale->SalePrice() * more / std::max(1.0f, sale->TestingTime());
            }
            // Counted as it comes in, not at the yard's share.
            c.gain /= YardShare(std::max(EarnedRate(), 1e-9));
            // The gain was just divided by the yard's share to stand beside the workshops'
            // promised figures. With a share of 0.5 a real 5 a second is compared as 10, and the
            // multiplication at the end of Choose turns it back into 5.
            if (c.gain > 0.0 && c.price <= money &&
                (!best || c.gain / c.price > best->gain / best->price)) {
                best = c;
            }
        }
    }

    // The next zone to unlock is the goal the upgrades must not delay.
    std::optional<Candidate> goal;
    // Only the lowest locked zone is a goal; the break keeps the bot from saving for a later one.
    for (int zone = 2; zone <= kZones; ++zone) {
        if (!ZoneUnlocked(*data, zone)) {
            const int g = map * kZones + zone - 1;
            Candidate c;
            c.zone = zone;
            c.kind = -1;
            c.price = table.Unlock_Data.at(static_cast<size_t>(g)).cost;
            c.gain = ZoneIncome(g, 1, 1, table.Upgrade_Worker.at(1).worker);
            goal = c;
            break;
        }
    }
    // A map that is still in its waiting time has been paid for. Without the second test the bot
    // would go on saving for it.
    const bool mapBought =
        data->state.numMapUnlocked >= 2 ||
        (data->state.listMapIsWaitToUnlock.size() > 1 && data->state.listMapIsWaitToUnlock[1] == 1);
    if (!goal && map == 0 && !mapBought && table.Unlock_Map.size() > 1 && Card(1)) {
        // With map 0 all open, the next map is the goal; it earns from its first zone.
        Candidate c;
        // The kind tells Decide to go to the map's card; no zone is set, since none is opened in
        // the yard.
        c.kind = -2;
        c.price = table.Unlock_Map[1].cost;
        c.gain = ZoneIncome(kZones, 1, 1, table.Upgrade_Worker.at(1).worker);
        goal = c;
    }
    // An unlock that can be paid is taken before any upgrade, even one with a better return.
    if (goal && goal->price <= money) {
        return goal;
    }
    if (!best) {
        return std::nullopt;
    }
    // With nothing left to save for, the best affordable row is bought straight away.
    if (!goal) {
        return best;
    }
    // The rows promise more than the yard pays (walks, the road to the sale): what a row adds
    // is counted at the share of the rows' income the yard really earned lately.
    const double income = std::max(EarnedRate(), 1e-9);
    const double gain = best->gain * YardShare(income);
    // Buy only what brings the goal clearly nearer: what it pays back before the goal would be
    // reached without it must be well over its price (the yard's share is only an estimate).
    const double left = goal->price - money;
    // An example: 8000 short of the goal at 20 a second is 400 s away, so an upgrade may take up
    // to 200 s to pay back. One for 300 that really adds 3 a second needs 100 s and is bought; at
    // 1 a second it needs 300 s and the bot saves instead. With no income the floor of 1e-9 makes
    // the limit huge, so any affordable gain is bought.
    if (best->price / gain < kPaybackShare * left / income) {
        return best;
    }
    return std::nullopt;
}

// Starts at most one action and returns true if it did, which ends Decide's round. The order
// matters: an open advertisement is dealt with before the popups and buttons that may lie under
// it.
bool BotPlayer::StartRewards() {
    const GameUIManager* ui = GameUIManager::Instance();
    if (AdvertOpen(session.Engine())) {
        runner.Start(CloseAdvert());
        return true;
    }
    if (Controls::Shown(ui->popupEarning)) {
        runner.Start(CollectOffline());
        return true;
    }
    // The open popup counts as well as its button, so a reward left standing by an action that was
    // given up is still collected. LevelUp then leaves out the opening step.
    if (Controls::Shown(ui->buttonLevelUp) || Controls::Shown(ui->popupLevelUp)) {
        runner.Start(LevelUp());
        return true;
    }
    return StartSessionReward();
}

// Claims one reward per action; if more are ready, later decisions find them.
bool BotPlayer::StartSessionReward() {
    const qf::PopupSessionReward* rewards = qf::PopupSessionReward::Instance();
    const DataManager* data = DataManager::Instance();
    if (!rewards || !Controls::Shown(rewards->buttonGiftbox)) {
        return false;
    }
    for (size_t row = 0; row < rewards->listSessionReward.size(); ++row) {
        const qf::SessionRewardController* r = rewards->listSessionReward[row];
        // A row the saved list does not reach yet counts as unclaimed.
        const bool claimed =
            row < data->state.listSessionClaim.size() && data->state.listSessionClaim[row] == 1;
        if (r && r->buttonClaim && r->buttonClaim->interactable && !claimed) {
            std::vector<BotStep> steps;
            // The workshop popup is closed only if it is open and the gift box cannot be tapped as
            // things are; otherwise it stays open for the next purchase.
            if (!ButtonAt(ButtonOf(rewards->buttonGiftbox)) && !PopupClosed()) {
                steps = ClosePopup();
            }
            for (BotStep& s : ClaimSessionReward(static_cast<int>(row))) {
                steps.push_back(std::move(s));
            }
            runner.Start(std::move(steps));
            return true;
        }
    }
    return false;
}

// Three steps: open the list, claim the row, close the list. The row is looked up anew whenever
// the claim button is asked for, so the steps hold no pointer into the popup.
std::vector<BotStep> BotPlayer::ClaimSessionReward(int row) {
    auto shown = [] {
        const GameUIManager* ui = GameUIManager::Instance();
        return ui && Controls::Shown(ui->popupSessionReward);
    };
    BotStep open;
    open.what = "the gift box";
    open.where = [this] {
        const qf::PopupSessionReward* r = qf::PopupSessionReward::Instance();
        return ButtonAt(r ? ButtonOf(r->buttonGiftbox) : nullptr);
    };
    open.done = shown;
    BotStep claim;
    claim.what = fmt::format("the claim button of time-online reward {}", row + 1);
    claim.where = [this, row]() -> std::optional<glm::vec2> {
        const qf::PopupSessionReward* r = qf::PopupSessionReward::Instance();
        if (!r || static_cast<size_t>(row) >= r->listSessionReward.size()) {
            return std::nullopt;
        }
        return ButtonAt(r->listSessionReward[static_cast<size_t>(row)]->buttonClaim);
    };
    // Judged by the saved claim, not by the button's look, so the step ends when the reward has
    // been booked.
    claim.done = [row] {
        const DataManager* d = DataManager::Instance();
        return d && static_cast<size_t>(row) < d->state.listSessionClaim.size() &&
               d->state.listSessionClaim[static_cast<size_t>(row)] == 1;
    };
    BotStep close;
    close.what = "the time-online rewards' close button";
    close.where = [this] {
        const GameUIManager* ui = GameUIManager::Instance();
        return ButtonAt(
            ui ? Controls::FindButton(ui->popupSessionReward, "Close", Controls::Look::Shown)
               : nullptr);
    };
    close.done = [shown] { return !shown(); };
    return {open, claim, close};
}

// Takes the first offer that can be tapped now, in the order of the list, with the investor last.
// The buttons are found on the HUD, the investor as a figure in the yard, hence the two ways of
// aiming.
bool BotPlayer::StartOffers() {
    const qf::AdsManager* ads = qf::AdsManager::Instance();
    if (!ads) {
        return false;
    }
    for (eng::GameObject* offer : {ads->speedBoosterObject, ads->incomeBoosterObject,
                                   ads->completeTestBoosterObject, ads->speedTestBoosterObject}) {
        // A running income booster would only be replaced: the day's few are kept for later.
        if (offer == ads->incomeBoosterObject && ads->isBoosterIncomeActivated) {
            continue;
        }
        if (offer && ButtonAt(Controls::FindButton(offer, "Button", Controls::Look::Shown))) {
            runner.Start(TakeOffer(offer, false));
            return true;
        }
    }
    if (ads->investorAdsObject && Controls::WorldPoint(session.Engine(), ads->investorAdsObject)) {
        runner.Start(TakeOffer(ads->investorAdsObject, true));
        return true;
    }
    return false;
}

bool BotPlayer::StartCaptains() {
    const qf::OperatorManager* crew = qf::OperatorManager::Instance();
    const qf::PopupCaptain* popup = qf::PopupCaptain::Instance();
    if (!popup || popup->IsBusy() || session.PlaySeconds() < nextCaptainLook) {
        return false;
    }
    // Set before the search, so a look that finds nobody also waits 30 s for the next one instead
    // of going through the crew at every decision.
    nextCaptainLook = session.PlaySeconds() + kCaptainLookSeconds;
    for (size_t slot = 0; slot < crew->listCaptains.size(); ++slot) {
        const qf::CaptainController* captain = crew->listCaptains[slot];
        if (captain && !captain->IsHired() && Controls::Shown(captain->unhiredObject)) {
            // A popup over the yard keeps the finger off the figure.
            if (!PopupClosed()) {
                runner.Start(ClosePopup());
                return true;
            }
            // The yard is dragged to the figure first, then the hiring steps follow in the same
            // action, so no other decision can move the view in between.
            std::vector<BotStep> steps = BringIntoView(captain->gameObject);
            for (BotStep& s : HireCaptain(static_cast<int>(slot))) {
                steps.push_back(std::move(s));
            }
            runner.Start(std::move(steps));
            return true;
        }
    }
    return false;
}

// Goes from the most pressing to the least, and the first branch that starts something ends the
// round. Starting nothing is a valid result: Tick sees the idle runner and asks again after the
// pause. Since intent is cleared first, it holds text only for rounds that set it.
void BotPlayer::Decide() {
    intent.clear();
    if (LessonGuide::Running()) {
        // The lesson first, as the game asks of every new player; what covers it is cleared.
        if (std::optional<BotStep> tap = LessonGuide::NextTap(session.Engine())) {
            intent = "lesson";
            runner.Start({std::move(*tap)});
        } else {
            StartRewards();
        }
        return;
    }
    // The idle policy stops here: it collects what the game offers and buys nothing.
    if (StartRewards() || settings.policy == "idle") {
        return;
    }
    if (settings.policy == "ads" && StartOffers()) {
        return;
    }
    // These come before the upgrades, so the money is spent in whichever yard and company the bot
    // ends up with. A true from StartMaps can also mean that it chose to wait.
    if (StartMaps() || StartCaptains() || StartCompany()) {
        return;
    }
    std::optional<Candidate> c = Choose();
    if (!c) {
        return;
    }
    // The purchase is booked on the last step, which MapCard keeps as the press of the card's
    // button. The price is copied, since the candidate is gone by the time the step is done.
    if (c->kind == -2) {
        intent = "map 1";
        const double price = c->price;
        std::vector<BotStep> steps = MapCard(1, "unlock", false);
        steps.back().onDone = [this, price] { progress.Spend("maps", price); };
        runner.Start(std::move(steps));
        return;
    }
    // Everything below is tapped in the yard, so the map list has to go first. The purchase itself
    // is left to the next decision, which chooses afresh.
    if (MapListShown()) {
        runner.Start(CloseMenus());
        return;
    }
    if (c->kind >= kSaleKinds) {
        intent = kKindNames[c->kind];
        runner.Start(BuySale(*c));
        return;
    }
    // Only a workshop purchase or a zone unlock gets this far. The sale yard's popup is closed in
    // an action of its own, and the choice is then made again.
    if (Controls::Shown(GameUIManager::Instance()->popupSaleUpgrade) &&
        qf::PopupSaleUpgrade::Instance() && qf::PopupSaleUpgrade::Instance()->isOpen) {
        runner.Start(CloseSalePopup());
        return;
    }
    // Map unlocks have returned above, so a negative kind can only be a zone here, as in "unlock
    // 2"; the others read like "speed 1".
    intent = c->kind < 0 ? fmt::format("unlock {}", c->zone)
                         : fmt::format("{} {}", kKindNames[c->kind], c->zone);
    runner.Start(c->kind < 0 ? Unlock(*c) : Buy(*c));
}

// Takes a pointer to a member instead of the popup itself, so one builder serves several popups
// and each call reads the field from the GameUIManager of that moment. The step is done when the
// popup is hidden.
BotStep BotPlayer::Collect(eng::GameObject* GameUIManager::*popup, std::string what) {
    BotStep collect;
    collect.what = std::move(what);
    collect.where = [this, popup] {
        const GameUIManager* ui = GameUIManager::Instance();
        return ButtonAt(ui ? Controls::FindButton(ui->*popup, "Collect") : nullptr);
    };
    collect.done = [popup] {
        const GameUIManager* ui = GameUIManager::Instance();
        return ui && !Controls::Shown(ui->*popup);
    };
    return collect;
}

std::vector<BotStep> BotPlayer::CollectOffline() {
    return {Collect(&GameUIManager::popupEarning, "the offline income's Collect button")};
}

std::vector<BotStep> BotPlayer::LevelUp() {
    std::vector<BotStep> steps;
    const GameUIManager* ui = GameUIManager::Instance();
    if (!Controls::Shown(ui->popupLevelUp)) {
        // The popup over the yard may cover the bar's button.
        if (!ButtonAt(ButtonOf(ui->buttonLevelUp)) && !PopupClosed()) {
            steps = ClosePopup();
        }
        BotStep open;
        open.what = "the level-up button";
        open.where = [this] {
            const GameUIManager* u = GameUIManager::Instance();
            return ButtonAt(u ? ButtonOf(u->buttonLevelUp) : nullptr);
        };
        open.done = [] {
            const GameUIManager* u = GameUIManager::Instance();
            return u && Controls::Shown(u->popupLevelUp);
        };
        steps.push_back(open);
    }
    steps.push_back(Collect(&GameUIManager::popupLevelUp, "the level reward's Collect button"));
    return steps;
}

// Opens the captain's popup, hires, and waits for the popup to leave. The slot number is carried
// instead of a pointer, and captainAt gives null when the crew or the slot is missing.
std::vector<BotStep> BotPlayer::HireCaptain(int slot) {
    auto captainAt = [](int s) -> qf::CaptainController* {
        const qf::OperatorManager* crew = qf::OperatorManager::Instance();
        return crew && static_cast<size_t>(s) < crew->listCaptains.size()
                   ? crew->listCaptains[static_cast<size_t>(s)]
                   : nullptr;
    };
    BotStep open;
    open.what = fmt::format("the captain of slot {}", slot);
    open.where = [this, slot, captainAt]() -> std::optional<glm::vec2> {
        const qf::CaptainController* c = captainAt(slot);
        return c ? Controls::WorldPoint(session.Engine(), c->gameObject) : std::nullopt;
    };
    // The popup must be fully open and on this very slot, so a tap that caught a neighbouring
    // captain is not taken for an answer.
    open.done = [slot] {
        const qf::PopupCaptain* p = qf::PopupCaptain::Instance();
        return p && p->GetState() == qf::PopupCaptain::State::Open && p->zone == slot;
    };
    BotStep hire;
    hire.what = "the captain popup's hire button";
    hire.where = [this] {
        const qf::PopupCaptain* p = qf::PopupCaptain::Instance();
        return ButtonAt(p ? p->buttonHire : nullptr);
    };
    hire.done = [slot, captainAt] {
        const qf::CaptainController* c = captainAt(slot);
        return c && c->IsHired();
    };
    // This step sets no place to tap, only a condition to wait for. StartCaptains refuses to act
    // while the popup is busy, and what comes next should not aim at a yard the popup still
    // covers.
    BotStep gone;
    gone.what = "the captain popup to slide away";
    gone.done = [] {
        const qf::PopupCaptain* p = qf::PopupCaptain::Instance();
        return !p || !p->IsBusy();
    };
    return {open, hire, gone};
}

// Gives up to six drags, each worked out when it starts from where the object stands then. A drag
// that falls short is therefore made good by the next. The steps after it in the action do the
// tapping.
std::vector<BotStep> BotPlayer::BringIntoView(eng::GameObject* object) {
    constexpr int kDrags = 6;
    std::vector<BotStep> steps;
    eng::WeakRef<eng::GameObject> weak(object);
    for (int i = 0; i < kDrags; ++i) {
        // Each step has a flag of its own, shared by its lambdas. A single flag for the whole loop
        // would mark all six drags as done after the first.
        auto dragged = std::make_shared<bool>(false);
        BotStep pan;
        pan.what = fmt::format("the yard (a drag towards {})", object->name);
        // Where a finger finds open yard, away from the HUD.
        pan.where = [this]() -> std::optional<glm::vec2> {
            const eng::Engine& e = session.Engine();
            const glm::vec2 size(static_cast<float>(e.screen.width),
                                 static_cast<float>(e.screen.height));
            // Tries the middle of the screen first and then points further up and down. With the
            // UI over all five there is nowhere to start a drag, and no point is given.
            for (float y : {0.5f, 0.6f, 0.4f, 0.7f, 0.3f}) {
                const glm::vec2 at(size.x * 0.5f, size.y * y);
                if (!eng::UiTree::IsPointerOverUI(e, at)) {
                    return at;
                }
            }
            return std::nullopt;
        };
        pan.dragBy = [this, weak, dragged]() {
            *dragged = true;
            const eng::Engine& e = session.Engine();
            const eng::Camera* camera = eng::Camera::Main(e);
            // The object may be destroyed while the action runs; the weak reference then gives
            // null, the drag has no length, and the flag set above still lets the step end.
            const eng::GameObject* o = weak.Get();
            if (!camera || !o) {
                return glm::vec2(0.0f);
            }
            const auto* box = o->GetComponent<eng::BoxCollider>();
            const glm::vec3 world = box ? box->WorldBox().centre : o->transform.Position();
            const glm::vec2 size(static_cast<float>(e.screen.width),
                                 static_cast<float>(e.screen.height));
            // The yard follows the finger: move it by what brings the object to the middle.
            glm::vec2 by = size * 0.5f - glm::vec2(camera->WorldToScreenPoint(world));
            // A drag is cut to 45 % of the shorter side, so that from near the middle the finger
            // stays on the screen. On 1080 x 1920 that is 486 pixels: an object 1000 pixels off
            // first moves 486 closer, in the same direction, and the later drags do the rest.
            const float most = 0.45f * std::min(size.x, size.y);
            if (glm::length(by) > most) {
                by *= most / glm::length(by);
            }
            return by;
        };
        // Three ways to be done: the drag was made, the object is gone, or it can already be
        // tapped. The last keeps surplus drags from counting as unanswered.
        pan.done = [this, weak, dragged] {
            const eng::GameObject* o = weak.Get();
            return *dragged || !o || Controls::WorldPoint(session.Engine(), o).has_value();
        };
        steps.push_back(pan);
    }
    return steps;
}

// Tap the offer, press watch, see the advertisement out. The flag inYard chooses between a figure
// hit in the world and a button on the HUD, for aiming and for judging the answer alike.
std::vector<BotStep> BotPlayer::TakeOffer(eng::GameObject* offer, bool inYard) {
    eng::WeakRef<eng::GameObject> weak(offer);
    BotStep tap;
    tap.what = inYard ? std::string("the investor") : fmt::format("the {} button", offer->name);
    tap.where = [this, weak, inYard]() -> std::optional<glm::vec2> {
        const eng::GameObject* o = weak.Get();
        if (!o) {
            return std::nullopt;
        }
        return inYard ? Controls::WorldPoint(session.Engine(), o)
                      : ButtonAt(Controls::FindButton(o, "Button", Controls::Look::Shown));
    };
    // An investor who walked off between the press and the release took no tap.
    tap.done = [weak, inYard] {
        const GameUIManager* ui = GameUIManager::Instance();
        return (ui && Controls::Shown(ui->popupAds)) || (inYard && !Controls::Shown(weak.Get()));
    };
    BotStep watch;
    watch.what = "the ads popup's watch button";
    watch.where = [this] {
        const GameUIManager* ui = GameUIManager::Instance();
        return ButtonAt(ui ? Controls::FindButton(ui->popupAds, "Watch", Controls::Look::Shown)
                           : nullptr);
    };
    // The popup gives way to the advertisement (or to the no-advertisement notice).
    watch.done = [] {
        const GameUIManager* ui = GameUIManager::Instance();
        return ui && !Controls::Shown(ui->popupAds);
    };
    std::vector<BotStep> steps{tap, watch};
    for (BotStep& s : CloseAdvert()) {
        steps.push_back(std::move(s));
    }
    return steps;
}

// A closed advertisement looks the same as one that has not come yet, so a shared flag remembers
// whether it was ever open. Both where and done set it, whichever is asked first.
std::vector<BotStep> BotPlayer::CloseAdvert() {
    BotStep close;
    auto seen = std::make_shared<bool>(false);
    close.what = "the advertisement's close button";
    close.where = [this, seen] {
        *seen = *seen || AdvertOpen(session.Engine());
        return ButtonAt(AdvertClose(session.Engine()));
    };
    // Closed once it was seen; an advertisement that never came is no watch.
    close.done = [this, seen] {
        *seen = *seen || AdvertOpen(session.Engine());
        // Once seen, only its disappearance ends the step. Before that, the notice that there is
        // none ends it, and onDone then counts no advertisement.
        if (*seen) {
            return !AdvertOpen(session.Engine());
        }
        const GameUIManager* ui = GameUIManager::Instance();
        return ui && Controls::Shown(ui->popupNoads);
    };
    // The close button shows when the advertisement has played.
    close.timeout = 90.0;
    close.onDone = [this, seen] {
        if (*seen) {
            progress.AddAd();
        }
    };
    return {close};
}

// Works from map 0 towards map 1: opens it when it is unlocked, shortens the wait by
// advertisements under the ads policy, and otherwise leaves the yard to the rest of Decide.
bool BotPlayer::StartMaps() {
    const DataManager* data = DataManager::Instance();
    const qf::LevelController* card = Card(1);
    if (!card || CurrentMap() != 0) {
        return false;
    }
    if (data->state.numMapUnlocked >= 2) {
        runner.Start(MapCard(1, "open", true));
        return true;
    }
    const bool waiting =
        data->state.listMapIsWaitToUnlock.size() > 1 && data->state.listMapIsWaitToUnlock[1] == 1;
    if (!waiting) {
        return false;
    }
    // Once the day's watches for the wait are used up, the ads policy behaves like the others and
    // lets the time run out.
    const bool watchLeft =
        qf::AdsDailyLimit::Left(session.Engine(), qf::AdsDailyLimit::kMapWait) > 0;
    if (settings.policy != "ads" || !watchLeft) {
        return false;  // the wait runs on its own; the yard goes on meanwhile
    }
    // The watch button sits on a card in the map list, so this takes two rounds: the first opens
    // the list below, the next finds the button here.
    if (MapListShown() && ButtonAt(card->buttonWatch)) {
        std::vector<BotStep> steps;
        BotStep watch;
        watch.what = "the map card's watch button";
        watch.where = [this] {
            const qf::LevelController* c = Card(1);
            return ButtonAt(c ? c->buttonWatch : nullptr);
        };
        watch.done = [this] {
            const GameUIManager* ui = GameUIManager::Instance();
            return AdvertOpen(session.Engine()) || (ui && Controls::Shown(ui->popupNoads));
        };
        steps.push_back(watch);
        for (BotStep& s : CloseAdvert()) {
            steps.push_back(std::move(s));
        }
        runner.Start(std::move(steps));
        return true;
    }
    if (!MapListShown()) {
        runner.Start(OpenMapList());
    }
    // Also true when the list is open but its button cannot be tapped yet. No action starts then,
    // and Tick looks again after the pause, so the list is not closed by a purchase in the yard.
    return true;
}

std::optional<int> BotPlayer::ShopChoice() const {
    const DataManager* data = DataManager::Instance();
    // Shares spent keep their income bonus, so whatever the Shop sells pays: the cheapest first.
    std::optional<int> best;
    int bestPrice = 0;
    for (int i = 0; i < qf::CompanyState::kShopItems; ++i) {
        const int price =
            qf::CompanyRules::Price(i, data->state.company.shopLevels[static_cast<size_t>(i)]);
        // Strictly cheaper, so at equal prices the item listed first stays. When nothing can be
        // bought the result is empty.
        if (qf::CompanyRules::CanBuy(data->state.company, i) && (!best || price < bestPrice)) {
            best = i;
            bestPrice = price;
        }
    }
    return best;
}

// Compares the income factor after the sale with the present one. From 1.5 to 3.2 is a rise of
// 2.13 and sells at once; from 1.5 to 2.0 is 1.33, enough only after 20 minutes of play without a
// purchase.
bool BotPlayer::SaleWorthIt() const {
    const DataManager* data = DataManager::Instance();
    const qf::CompanyState& company = data->state.company;
    if (!qf::CompanyRules::CanSell(company, data->state.numMapUnlocked)) {
        return false;
    }
    const int gain = qf::CompanyRules::SharesOnSale(company);
    const double rise =
        qf::CompanyRules::IncomeFactorWith(company.sharesEarned + gain) / company.IncomeFactor();
    const bool stalled = progress.PlaySinceLastPurchase() >= kStalledSeconds;
    return rise >= kSaleGain || (stalled && rise >= kStalledSaleGain);
}

std::vector<BotStep> BotPlayer::OpenShop() {
    std::vector<BotStep> steps;
    if (!PopupClosed()) {
        steps = ClosePopup();
    }
    BotStep open;
    open.what = "the shop entry of the bottom menu";
    open.where = [this] { return ButtonAt(MenuButton(session.Engine(), "Shop")); };
    open.done = [] { return ShopShown(); };
    steps.push_back(open);
    return steps;
}

// The Shop comes before the sale: as long as an item can be bought, no sale is considered. One
// action buys one item.
bool BotPlayer::StartCompany() {
    if (std::optional<int> item = ShopChoice()) {
        intent = fmt::format("shop {}", qf::CompanyRules::Row(*item).name);
        std::vector<BotStep> steps = OpenShop();
        const int i = *item;
        // The level is read before the tap, and the step is done when the saved one is higher. The
        // buy button is fetched from the manager at each call.
        const int level = DataManager::Instance()->state.company.shopLevels[static_cast<size_t>(i)];
        auto button = [i]() -> const eng::Button* {
            const qf::CompanyManager* company = qf::CompanyManager::Instance();
            return company ? company->rows[static_cast<size_t>(i)].buy : nullptr;
        };
        BotStep buy;
        buy.what = fmt::format("the buy button of the shop's {}", qf::CompanyRules::Row(i).name);
        // The Shop's rows run on below its window: the list is dragged up to the row.
        for (BotStep& s : ListScroll::Towards(session, button, buy.what)) {
            steps.push_back(std::move(s));
        }
        buy.where = [this, button] { return ButtonAt(button()); };
        buy.done = [i, level] {
            const DataManager* d = DataManager::Instance();
            return d && d->state.company.shopLevels[static_cast<size_t>(i)] > level;
        };
        buy.onDone = [this] { progress.ShopBuy(); };
        steps.push_back(buy);
        runner.Start(std::move(steps));
        return true;
    }
    if (!SaleWorthIt()) {
        if (ShopShown()) {
            runner.Start(CloseMenus());
            return true;
        }
        return false;
    }
    intent = "sell the company";
    std::vector<BotStep> steps = OpenShop();
    auto button = []() -> const eng::Button* {
        const qf::CompanyManager* company = qf::CompanyManager::Instance();
        return company ? company->buttonSell : nullptr;
    };
    BotStep sell;
    sell.what = "the shop's sell button";
    // The list may still stand where the last purchase left it, the card above the window.
    for (BotStep& s : ListScroll::Towards(session, button, sell.what)) {
        steps.push_back(std::move(s));
    }
    sell.where = [this, button] { return ButtonAt(button()); };
    sell.done = [] {
        const qf::CompanyManager* company = qf::CompanyManager::Instance();
        return company && Controls::Shown(company->popupConfirm);
    };
    steps.push_back(sell);
    // The count of sales from before the tap is the yardstick: a higher one in loaded data proves
    // the sale went through. IsLoaded is asked as well, because the data may be between two yards
    // at that moment.
    const int sales = DataManager::Instance()->state.company.sales;
    BotStep confirm;
    confirm.what = "the sale's confirm button";
    confirm.where = [this] {
        const qf::CompanyManager* company = qf::CompanyManager::Instance();
        return ButtonAt(
            company ? Controls::FindButton(company->popupConfirm, "Confirm", Controls::Look::Shown)
                    : nullptr);
    };
    confirm.done = [sales] {
        const DataManager* d = DataManager::Instance();
        return d && d->IsLoaded() && d->state.company.sales > sales;
    };
    confirm.timeout = 10.0;  // the new yard loads
    // Reads the shares from the DataManager of that moment, after the sale, so the report gets the
    // new total and not the one the decision was based on.
    confirm.onDone = [this] {
        progress.CompanySold(DataManager::Instance()->state.company.sharesEarned);
    };
    steps.push_back(confirm);
    runner.Start(std::move(steps));
    return true;
}

std::vector<BotStep> BotPlayer::OpenMapList() {
    std::vector<BotStep> steps;
    if (!PopupClosed()) {
        steps = ClosePopup();
    }
    BotStep open;
    open.what = "the map entry of the bottom menu";
    open.where = [this] { return ButtonAt(MenuButton(session.Engine(), "Map")); };
    open.done = [] { return MapListShown(); };
    steps.push_back(open);
    return steps;
}

std::vector<BotStep> BotPlayer::CloseMenus() {
    BotStep home;
    home.what = "the home entry of the bottom menu";
    home.where = [this] { return ButtonAt(MenuButton(session.Engine(), "Home")); };
    home.done = [] { return !MapListShown(); };
    return {home};
}

// Serves both uses of a map's card; the flag open selects the button and what counts as an answer,
// while the text only names it in messages. The press has to stay the last step, as Decide
// attaches the booking of the price to it.
std::vector<BotStep> BotPlayer::MapCard(int map, const char* what, bool open) {
    std::vector<BotStep> steps;
    // The sale yard's sheet stays open over the map list and hides its lower card.
    const qf::PopupSaleUpgrade* salePopup = qf::PopupSaleUpgrade::Instance();
    if (salePopup && salePopup->isOpen) {
        steps = CloseSalePopup();
    }
    for (BotStep& s : OpenMapList()) {
        steps.push_back(std::move(s));
    }
    auto button = [map, open]() -> const eng::Button* {
        const qf::LevelController* c = Card(map);
        return c ? (open ? c->buttonOpen : c->buttonUnlock) : nullptr;
    };
    BotStep press;
    press.what = fmt::format("the {} button of map {}'s card", what, map);
    // On a short screen the list of maps scrolls.
    for (BotStep& s : ListScroll::Towards(session, button, press.what)) {
        steps.push_back(std::move(s));
    }
    press.where = [this, button] { return ButtonAt(button()); };
    if (open) {
        press.done = [map] { return CurrentMap() == map; };
        press.timeout = 10.0;  // the other yard loads
    } else {
        // An unlock is answered by the start of the wait or by the map being open already: for map
        // 1 that is a waiting flag of 1 or an unlocked count of 2 or more.
        press.done = [map] {
            const DataManager* d = DataManager::Instance();
            return d && static_cast<size_t>(map) < d->state.listMapIsWaitToUnlock.size() &&
                   (d->state.listMapIsWaitToUnlock[static_cast<size_t>(map)] == 1 ||
                    d->state.numMapUnlocked > map);
        };
    }
    steps.push_back(press);
    return steps;
}

std::vector<BotStep> BotPlayer::CloseSalePopup() {
    BotStep close;
    close.what = "the sale popup's close button";
    close.where = [this] {
        const qf::SaleManager* sale = qf::SaleManager::Instance();
        return ButtonAt(sale ? ButtonOf(sale->upgrades.buttonClose) : nullptr);
    };
    close.done = [] {
        const qf::PopupSaleUpgrade* p = qf::PopupSaleUpgrade::Instance();
        const qf::SaleManager* sale = qf::SaleManager::Instance();
        // Both views of the popup must agree that it is closed, its own flag and the sale
        // manager's, as other code here asks one or the other.
        return !p || (!p->isOpen && (!sale || !sale->upgrades.isOpen));
    };
    return {close};
}

// Closes the workshop popup if needed, opens the sale house unless its popup is up already, and
// presses the row. Choose has checked that the house exists, so it is used here without a test.
std::vector<BotStep> BotPlayer::BuySale(const Candidate& c) {
    std::vector<BotStep> steps;
    if (!PopupClosed()) {
        steps = ClosePopup();
    }
    auto saleOpen = [] {
        const qf::SaleManager* sale = qf::SaleManager::Instance();
        return sale && sale->upgrades.isOpen;
    };
    if (!saleOpen()) {
        eng::GameObject* house = qf::SaleHouseController::Instance()->gameObject;
        for (BotStep& s : BringIntoView(house)) {
            steps.push_back(std::move(s));
        }
        eng::WeakRef<eng::GameObject> weak(house);
        BotStep open;
        open.what = "the sale house";
        open.where = [this, weak]() -> std::optional<glm::vec2> {
            const eng::GameObject* o = weak.Get();
            return o ? Controls::WorldPoint(session.Engine(), o) : std::nullopt;
        };
        open.done = saleOpen;
        steps.push_back(open);
    }
    // Back from the candidate's kind to the popup's row: kind 3 is row 0, kind 4 is row 1.
    const int row = c.kind - kSaleKinds;
    const int before = qf::SaleUpgradeList::SavedLevel(*DataManager::Instance(), CurrentMap(), row);
    // Shared by where, which notes the price the row shows while aiming, and onDone, which books
    // it. Reading the price afterwards would be too late, since the row may already show the next
    // level's.
    auto paid = std::make_shared<double>(0.0);
    BotStep buy;
    buy.what = fmt::format("the {} row's buy button of the sale yard", kKindNames[c.kind]);
    buy.where = [this, row, paid, saleOpen]() -> std::optional<glm::vec2> {
        const qf::SaleManager* sale = qf::SaleManager::Instance();
        if (!sale || !saleOpen() || static_cast<size_t>(row) >= sale->upgrades.listUpgrade.size()) {
            return std::nullopt;
        }
        const qf::UpgradeController* r = sale->upgrades.listUpgrade[static_cast<size_t>(row)];
        *paid = r->cost;
        return ButtonAt(r->buttonUpgrade);
    };
    buy.done = [row, before] {
        const DataManager* d = DataManager::Instance();
        return d && qf::SaleUpgradeList::SavedLevel(*d, CurrentMap(), row) > before;
    };
    buy.onDone = [this, paid] { progress.Spend("sale", *paid); };
    steps.push_back(buy);
    return steps;
}

std::vector<BotStep> BotPlayer::ClosePopup() {
    BotStep close;
    close.what = "the workshop popup's close button";
    close.where = [this] { return ButtonAt(PopupButton("Close")); };
    close.done = [] { return PopupClosed(); };
    return {close};
}

// Gives the steps that bring the popup onto a zone, and none if it is there already. From an open
// popup it uses the arrows; else it taps the zone, or one in view and then the arrows, or drags
// the yard to the zone when none is in view.
std::vector<BotStep> BotPlayer::OpenZone(int zone) {
    std::vector<BotStep> steps;
    if (PopupOpenOn(zone)) {
        return steps;
    }
    const DataManager* data = DataManager::Instance();
    const qf::OperatorManager* crew = qf::OperatorManager::Instance();
    // An unlocked zone is entered through its workshop, a locked one through its ground. It may
    // give null, and it is called only while the steps are being built.
    auto tapTarget = [crew, data](int z) -> eng::GameObject* {
        const size_t i = static_cast<size_t>(z - 1);
        if (ZoneUnlocked(*data, z)) {
            return i < crew->listOperators.size() && crew->listOperators[i]
                       ? crew->listOperators[i]->gameObject
                       : nullptr;
        }
        return i < crew->listZone.size() && crew->listZone[i] ? crew->listZone[i]->gameObject
                                                              : nullptr;
    };
    // The step's own lambdas keep just a weak reference and the zone number. They must not hold
    // tapTarget or openStep, which are gone when OpenZone returns.
    auto openStep = [this, &tapTarget](int z) {
        BotStep s;
        s.what = ZoneUnlocked(*DataManager::Instance(), z)
                     ? fmt::format("workshop {}", z)
                     : fmt::format("the ground of zone {}", z);
        eng::GameObject* target = tapTarget(z);
        eng::WeakRef<eng::GameObject> weak(target);
        s.where = [this, weak]() -> std::optional<glm::vec2> {
            const eng::GameObject* o = weak.Get();
            return o ? Controls::WorldPoint(session.Engine(), o) : std::nullopt;
        };
        s.done = [z] { return PopupOpenOn(z); };
        return s;
    };

    int from = 0;
    const PopupUpgrade* popup = PopupUpgrade::Instance();
    if (popup->isOpenDone) {
        // The popup keeps a global zone; this turns it into the zone of its map, counted from 1
        // like the argument.
        from = PopupUpgrade::ZoneOfMap(popup->currentZone) + 1;
    } else {
        const eng::GameObject* direct = tapTarget(zone);
        if (direct && Controls::WorldPoint(session.Engine(), direct)) {
            steps.push_back(openStep(zone));
            return steps;
        }
        // Out of sight: open a workshop that is in view and step over from there.
        for (int z = 1; z <= kZones && from == 0; ++z) {
            // The lowest zone in view is taken, and the loop ends there because from is no longer
            // 0.
            const eng::GameObject* o = tapTarget(z);
            if (o && Controls::WorldPoint(session.Engine(), o)) {
                from = z;
                steps.push_back(openStep(z));
            }
        }
        if (from == 0) {
            // Nothing of the zones in view: the yard is dragged back to this one.
            if (eng::GameObject* target = tapTarget(zone)) {
                steps = BringIntoView(target);
            }
            steps.push_back(openStep(zone));
            return steps;
        }
    }
    // Step with the popup's arrows the short way round.
    const int forward = (zone - from + kZones) % kZones;
    // With three zones, from 1 to 3 is 2 steps forward but 1 back, so the previous button is used
    // once: (1 + 3 - 2) % 3 + 1 = 3. From 3 to 1 is 1 forward: 3 % 3 + 1 = 1.
    const bool next = forward <= kZones - forward;
    const int count = next ? forward : kZones - forward;
    int at = from;
    for (int i = 0; i < count; ++i) {
        at = next ? at % kZones + 1 : (at + kZones - 2) % kZones + 1;
        BotStep s;
        s.what = next ? "the popup's next-zone button" : "the popup's previous-zone button";
        s.where = [this, next] { return ButtonAt(PopupButton(next ? "Next" : "Previous")); };
        // Each press waits until its own zone has slid in, so a second arrow is not tapped in the
        // middle of the first slide.
        s.done = [at] { return PopupOpenOn(at); };
        steps.push_back(s);
    }
    return steps;
}

// Opens the workshop, sets the amount to one level a press, then buys. The candidate's price and
// gain were worked out for a single level, so a larger amount would spend more than Choose agreed
// to.
std::vector<BotStep> BotPlayer::Buy(const Candidate& c) {
    std::vector<BotStep> steps = OpenZone(c.zone);
    // One level a press: the toggle goes round to x1.
    BotStep toggle;
    toggle.what = "the popup's buy-amount toggle";
    toggle.where = [this] { return ButtonAt(PopupButton("Toggle")); };
    toggle.done = [] {
        const DataManager* d = DataManager::Instance();
        return d && d->state.numUpgrade == 1;
    };
    const int amount = DataManager::Instance()->state.numUpgrade;
    // The toggle goes from 10 to 50 to 1: at 10 it takes two presses, the first expected to give
    // 50 and the second 1; at 50 it takes one; at 1 none.
    const int presses = amount == 10 ? 2 : amount == 50 ? 1 : 0;
    for (int i = 0; i < presses; ++i) {
        BotStep s = toggle;
        const int after = i + 1 == presses ? 1 : 50;
        s.done = [after] {
            const DataManager* d = DataManager::Instance();
            return d && d->state.numUpgrade == after;
        };
        steps.push_back(s);
    }
    const int zone = c.zone;
    const int kind = c.kind;
    // The level shown before the purchase. The step is done when the same row shows a higher one,
    // so a press that changed nothing is not booked as spending.
    const int before = GameUIManager::Instance()
                           ->listListUpgradeLevel.at(static_cast<size_t>(zone - 1))
                           .at(static_cast<size_t>(kind));
    auto paid = std::make_shared<double>(0.0);
    BotStep buy;
    buy.what = fmt::format("the {} row's buy button of workshop {}", kKindNames[kind], zone);
    buy.where = [this, zone, kind, paid]() -> std::optional<glm::vec2> {
        const GameUIManager* ui = GameUIManager::Instance();
        // No place to tap unless the popup stands on this zone, so a popup that has moved on
        // cannot lead the bot to buy for another workshop.
        if (!ui || !PopupOpenOn(zone)) {
            return std::nullopt;
        }
        const qf::UpgradeController* row =
            ui->listListUpgrade.at(static_cast<size_t>(zone - 1)).at(static_cast<size_t>(kind));
        *paid = row->cost;
        return ButtonAt(row->buttonUpgrade);
    };
    buy.done = [zone, kind, before] {
        const GameUIManager* ui = GameUIManager::Instance();
        return ui && ui->listListUpgradeLevel.at(static_cast<size_t>(zone - 1))
                             .at(static_cast<size_t>(kind)) > before;
    };
    buy.onDone = [this, kind, paid] { progress.Spend(kKindNames[kind], *paid); };
    steps.push_back(buy);
    return steps;
}

// Like Buy, but on a locked zone, whose ground OpenZone opens. The price comes from the candidate,
// and it is booked only when the saved state shows the zone unlocked.
std::vector<BotStep> BotPlayer::Unlock(const Candidate& c) {
    std::vector<BotStep> steps = OpenZone(c.zone);
    const int zone = c.zone;
    const double price = c.price;
    BotStep unlock;
    unlock.what = fmt::format("the unlock button of zone {}", zone);
    unlock.where = [this, zone] {
        const PopupUpgrade* popup = PopupUpgrade::Instance();
        return PopupOpenOn(zone) && popup ? ButtonAt(popup->buttonUnlock) : std::nullopt;
    };
    unlock.done = [zone] {
        const DataManager* d = DataManager::Instance();
        return d && ZoneUnlocked(*d, zone);
    };
    // The unlock plays its animation before the money is taken.
    unlock.timeout = 8.0;
    unlock.onDone = [this, price] { progress.Spend("zones", price); };
    steps.push_back(unlock);
    return steps;
}

}  // namespace bot
