/*
 * Holds the yard's money, upgrade rows, level bar and bottom menu together. Start loads the saved
 * data and builds the rows from it. Earnings from parts go through PayWithCoin into AddMoney,
 * which updates the total, counts the label up and refreshes the offers and zone locks that depend
 * on it; SpendMoney is the smaller counterpart. The level bar fills by a timed tween, whose end
 * offers the level-up. The menu handlers go through ChosenMenu, which closes the other screens
 * before one is shown.
 */
#include "game/hud/GameUIManager.hpp"
#include "game/core/LessonStep.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTree.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/ads/AdWrapper.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/company/CompanyManager.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/core/PoolObjectManager.hpp"
#include "game/core/Show.hpp"
#include "game/core/UnitConverter.hpp"
#include "game/crew/CaptainController.hpp"
#include "game/crew/OperatorManager.hpp"
#include "game/maps/MapManager.hpp"
#include "game/rewards/PopupLevelUp.hpp"
#include "game/rewards/PopupSessionReward.hpp"
#include "game/sale/SaleManager.hpp"
#include "game/settings/SoundManager.hpp"
#include "game/ui/PopupBack.hpp"
#include "game/upgrades/OperatorController.hpp"
#include "game/upgrades/PopupUpgrade.hpp"
#include "game/upgrades/UpgradeController.hpp"
#include "game/upgrades/UpgradeEffect.hpp"
#include "game/upgrades/UpgradePricing.hpp"
#include "game/upgrades/ZoneController.hpp"
#include "game/yard/GameManager.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace qf {

namespace {

constexpr float kMoneyLabelSeconds = 0.5f;
constexpr float kCoinRise = 150.0f;
constexpr float kCoinRiseSeconds = 0.7f;
constexpr float kCoinFadeSeconds = 1.0f;
// As long as the fade, so the coin is switched off just when it has turned clear; the shorter rise
// has ended by then.
constexpr float kCoinLifeSeconds = 1.0f;
// Half the width of a coin with its amount, in canvas units.
constexpr float kCoinHalfWidth = 120.0f;
// A part's coin is the most frequent sound of the yard: it stays under the big moments.
constexpr float kCoinVolume = 0.35f;
constexpr float kCameraSeconds = 0.3f;
constexpr float kNoAdsSeconds = 3.0f;
constexpr float kMenuIconIdle = 0.8f;
// The second map's yard.
constexpr int kNewShipScene = 2;

std::string CountText(int count) {
    return fmt::format("x{} lvl", count);
}

// Shows a coin's part fully opaque in its own colour, then fades it out. Its own colour is the
// untinted look: our coin parts are coloured shapes, and a white tint would bleach them.
void FadeToClear(eng::Engine& engine, eng::Graphic* graphic) {
    if (!graphic) {
        return;
    }
    // Coins come from a pool and return with the alpha 0 their last fade left, so alpha goes back
    // to 1 before the new fade, while the colour is kept.
    const glm::vec3 own(graphic->color);
    graphic->color = glm::vec4(own, 1.0f);
    eng::UiTweens::Color(engine.tweens, *graphic, glm::vec4(own, 0.0f), kCoinFadeSeconds)
        ->SetEase(eng::Ease::Linear)
        .SetLooksOnly();
}

// Whether the coin's path, from its start up the rise, crosses a raycast target of the UI.
bool CoinMeetsHud(const eng::Engine& engine, const eng::GameObject* coin, glm::vec3 screen) {
    // The rise and half width are in canvas units while the start point is in screen pixels, so
    // both are multiplied by the canvas scale. With a scale of 2 the rise of 150 becomes 300
    // pixels and the half width of 120 becomes 240. Without a parent canvas the scale stays 1.
    float scale = 1.0f;
    if (const eng::Transform* parent = coin->transform.Parent()) {
        if (const auto* canvas = parent->gameObject->GetComponent<eng::Canvas>()) {
            scale = canvas->ScaleFactor();
        }
    }
    const float rise = kCoinRise * scale;
    const float half = kCoinHalfWidth * scale;
    const glm::vec2 at(screen);
    // Four points stand for the whole path: the start, the left and right edges halfway up, and
    // the top. A target lying between them is not noticed.
    const std::array<glm::vec2, 4> path = {at, at + glm::vec2(-half, rise * 0.5f),
                                           at + glm::vec2(half, rise * 0.5f),
                                           at + glm::vec2(0.0f, rise)};
    return eng::UiTree::IsAnyPointOverUI(engine, path);
}

}  // namespace

void GameUIManager::Awake() {
    instance = eng::WeakRef<GameUIManager>(this);
}

void GameUIManager::OnDestroy() {
    if (instance.Get() == this) {
        instance = eng::WeakRef<GameUIManager>();
    }
}

void GameUIManager::Start() {
    listTitle = {"Earning", "Speed", "Workers"};
    listListUpgrade.clear();
    listListUpgradeLevel.clear();
    listIncome.assign(kZones, 0.0);
    if (PoolObjectManager* pools = PoolObjectManager::Instance()) {
        pools->StartPooling();
    }
    DataManager* data = dataManager.Get();
    if (!data) {
        return;
    }
    // The load must come before InitAllUpgrade, which reads the saved levels, money and
    // experience. listIncome is sized above for the same reason: InitAllUpgrade writes into it by
    // index.
    data->LoadData();
    InitAllUpgrade();
    ChosenMenu(kMenuHome);
    if (state.isMenuMapUnlocked == 1) {
        Show(buttonMapLock, false);
    }
}

void GameUIManager::Update() {
    if (DataManager* data = dataManager.Get(); data && data->IsLoaded()) {
        // The other maps' income is money per second: scaled by the frame time, added once.
        const double perSecond = data->GetIncomeFromOtherMap(CurrentMap());
        if (perSecond > 0.0) {
            // An income of 60 per second adds 1.2 in a frame of 0.02 s. It goes straight into the
            // state, since AddMoney would restart the label's count and refresh all upgrade rows
            // on every frame.
            const double earned = perSecond * GetTime().deltaTime;
            state.company.Earn(earned);
            state.moneyTotal = std::min(kMaxMoney, state.moneyTotal + earned);
        }
    }
    if (GetInput().GetKeyDown(eng::Key::Back)) {
        OnBackKey();
    }
}

void GameUIManager::OnBackKey() {
    // An advertisement on screen takes the key (it closes once it may): nothing opens under it.
    if (AdWrapper* ads = AdWrapper::Instance(); ads && ads->IsShowing()) {
        ads->OnBackKey();
        return;
    }
    // The topmost popup shown takes the key, as a phone's back does; only the bare yard asks
    // to exit.
    if (canvasUIObject) {
        const eng::Transform& hud = canvasUIObject->transform;
        // Later children are drawn over earlier ones, so the search runs from the last. Hidden
        // children and those without a PopupBack are passed over.
        for (int i = hud.ChildCount() - 1; i >= 0; --i) {
            eng::GameObject* child = hud.GetChild(i)->gameObject;
            PopupBack* back = child->ActiveSelf() ? child->GetComponent<PopupBack>() : nullptr;
            if (back) {
                back->Back();
                return;
            }
        }
    }
    Show(popupExit, true);
}

int GameUIManager::CurrentMap() const {
    const LoadingManager* loading = LoadingManager::Instance();
    return loading ? loading->currentMap : 0;
}

double GameUIManager::ClampMoney(double money) {
    // Written as a negation because every comparison with a NaN is false: a test for money <= 0.0
    // would let it through.
    if (!(money > 0.0)) {
        return 0.0;  // also a NaN
    }
    // Exact in double: past 1e15 a float would swallow every level reward and sale.
    return std::min(money, kMaxMoney);
}

float GameUIManager::LevelBarFill() const {
    return imageLevelBar ? imageLevelBar->FillAmount() : levelBarFill;
}

// The fill is kept in levelBarFill as well, so the bar's tween can read and advance it when no
// image is set.
void GameUIManager::SetLevelBarFill(float fill) {
    levelBarFill = std::clamp(fill, 0.0f, 1.0f);
    if (imageLevelBar) {
        imageLevelBar->SetFillAmount(levelBarFill);
    }
}

// --- money ---

void GameUIManager::AddMoney(double money) {
    // The company is handed the whole amount, even when the cap cuts what reaches moneyTotal.
    state.company.Earn(money);
    state.moneyTotal = ClampMoney(state.moneyTotal + money);
    RunMoneyLabel();
    // Must follow the change of moneyTotal, from which the count and cost of each offer are worked
    // out.
    RefreshUI();
    if (SaleManager* sale = saleManager.Get()) {
        sale->RefreshUI();
    }
    if (popupUpgrade && popupUpgrade->ActiveSelf()) {
        if (PopupUpgrade* popup = zonePopup.Get()) {
            popup->RefreshUnlockButton();
        }
    }
    UpdateZoneLocks(true);
}

// A free purchase makes no sound. Unlike AddMoney, this leaves the upgrade rows alone, so their
// offers change only with the next RefreshUI.
void GameUIManager::SpendMoney(double money) {
    if (money > 0.0) {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlayPurchase();
        }
    }
    state.moneyTotal = ClampMoney(state.moneyTotal - money);
    RunMoneyLabel();
    UpdateZoneLocks(false);
}

void GameUIManager::RunMoneyLabel() {
    if (!textMoneyTotal) {
        return;
    }
    // Two running counts would both write the label and moneyShown, so the old one is stopped
    // first. The new one starts from the amount on screen: if a count from 100 to 200 is
    // interrupted at 150, the next begins at 150 without a jump.
    if (moneyLabelTween) {
        moneyLabelTween->Kill();
    }
    // The amount itself counts to the new total, each step written as the counter always writes
    // money, so no step shows an amount the player never had.
    const double from = moneyShown;
    const double to = state.moneyTotal;
    eng::Text* label = textMoneyTotal;
    moneyLabelTween = GetEngine().tweens.To<float>(
        [] { return 0.0f; },
        [this, label, from, to](const float& t) {
            // The last step takes the target itself, because from + (to - from) can miss it by a
            // rounding error.
            moneyShown = t >= 1.0f ? to : from + (to - from) * static_cast<double>(t);
            label->text = UnitConverter::ConvertDown(moneyShown);
        },
        1.0f, kMoneyLabelSeconds);
    moneyLabelTween->SetTarget(*textMoneyTotal);
    moneyLabelTween->SetEase(eng::Ease::OutQuad).SetLooksOnly();
}

// Works in one direction per call: after a gain it only marks locks ready, after spending it only
// takes the mark back. A lock whose state still holds is therefore not touched by the opposite
// case. Zone 0 and zones already unlocked are skipped.
void GameUIManager::UpdateZoneLocks(bool added) {
    const DataManager* data = dataManager.Get();
    if (!crew || !data || !data->IsLoaded()) {
        return;
    }
    for (int k = 1; k < kZones; ++k) {
        ZoneController* zone =
            k < static_cast<int>(crew->listZone.size()) ? crew->listZone[k] : nullptr;
        // Saved per-zone lists run over all maps, kZones entries for each. With three zones a map,
        // zone 2 of map 1 is entry 1 × 3 + 2 = 5.
        const int g = CurrentMap() * kZones + k;
        if (!zone || state.listOperatorUnlock[g] != 0) {
            continue;
        }
        const bool payable =
            state.moneyTotal >= PopupUpgrade::UnlockPrice(CurrentMap() * kZones + k);
        if (added && payable) {
            zone->isReadyUnlock = true;
            zone->PlayLock("lock_ready");
        } else if (!added && !payable) {
            zone->isReadyUnlock = false;
            zone->PlayLock("idle");
        }
    }
}

// The captain's boost is added to the multiplier, not multiplied with it: an income of 200, a
// multiplier of 2 and a boost of 0.5 give 200 × 2.5 = 500 before the company's factor. Without a
// game manager the multiplier is 1, and a zone outside the list pays 0.
double GameUIManager::PartPayment(int zone) const {
    if (zone < 0 || zone >= static_cast<int>(listIncome.size())) {
        return 0.0;
    }
    const GameManager* game = gameManager.Get();
    const float multiplier = game ? game->koeffmoney : 1.0f;
    float boost = 0.0f;
    if (crew) {
        if (const CaptainController* captain = crew->Captain(zone)) {
            boost = captain->boostIncome;
        }
    }
    return listIncome[static_cast<size_t>(zone)] * static_cast<double>(multiplier + boost) *
           state.company.IncomeFactor();
}

void GameUIManager::InitMoney(eng::GameObject* target, int zone) {
    PayWithCoin(target, PartPayment(zone), 1.0f);
}

void GameUIManager::PayWithCoin(eng::GameObject* target, double amount, float coinScale,
                                bool coinSound) {
    eng::Engine& engine = GetEngine();
    PoolObjectManager* pools = PoolObjectManager::Instance();
    eng::GameObject* coin = pools ? pools->GetNextObjectPooling("money") : nullptr;
    const eng::Camera* camera = eng::Camera::Main(engine);
    const glm::vec3 screen =
        camera && target ? camera->WorldToScreenPoint(target->transform.Position()) : glm::vec3(0);
    // A coin that would rise over a button or panel of the HUD is not shown: there it reads as a
    // grey label of the HUD rather than as money earned in the yard.
    if (coin && target && camera && !CoinMeetsHud(engine, coin, screen)) {
        coin->transform.localScale = glm::vec3(coinScale);
        // Child 0 is the coin's graphic and child 1 its amount. A coin with fewer children still
        // rises, but without text or fade.
        if (coin->transform.ChildCount() >= 2) {
            FadeToClear(engine,
                        coin->transform.GetChild(0)->gameObject->GetComponent<eng::Graphic>());
            auto* text = coin->transform.GetChild(1)->gameObject->GetComponent<eng::Text>();
            if (text) {
                text->text = UnitConverter::ConvertDown(amount);
            }
            FadeToClear(engine, text);
        }
        // The position is set before the rise is built, because the tween's target is computed
        // from localPosition; a pooled coin would otherwise rise from where it last stopped.
        coin->transform.SetPosition({screen.x, screen.y, 0.0f});
        coin->SetActive(true);
        engine.tweens
            .LocalMove(coin->transform, coin->transform.localPosition + glm::vec3(0, kCoinRise, 0),
                       kCoinRiseSeconds)
            ->SetEase(eng::Ease::Linear)
            .SetLooksOnly();
        StartCoroutine(CoHideAfter(eng::WeakRef<eng::GameObject>(coin), kCoinLifeSeconds));
    }
    // The payment stands outside the coin's branch on purpose: an empty pool, a missing camera or
    // a coin hidden by the HUD check must not cost the player money.
    AddMoney(amount);
    if (coinSound && soundEffects && collectClip) {
        soundEffects->PlayOneShot(collectClip, kCoinVolume);
    }
}

// Holds the object weakly because it may be destroyed during the wait, for instance with its
// scene; then there is nothing left to hide.
eng::Routine GameUIManager::CoHideAfter(eng::WeakRef<eng::GameObject> object, float seconds) {
    co_await eng::WaitForSeconds{seconds};
    if (eng::GameObject* o = object.Get()) {
        o->SetActive(false);
    }
}

void GameUIManager::ShowOfflineIncome(const std::string& amount) {
    if (offlineIncome) {
        offlineIncome->text = amount;
    }
    Show(popupEarning, true);
}

// --- upgrade list ---

int GameUIManager::SheetRows(int kind) const {
    const DataManager* data = dataManager.Get();
    if (!data || !data->upgradeDatas) {
        return 0;
    }
    return EconomyLists::SheetRows(*data->upgradeDatas, static_cast<UpgradeKind>(kind));
}

const std::vector<std::vector<float>>* GameUIManager::PriceList(int kind) const {
    const DataManager* data = dataManager.Get();
    if (!data) {
        return nullptr;
    }
    return &data->PriceList(static_cast<UpgradeKind>(kind));
}

void GameUIManager::InitAllUpgrade() {
    DataManager* data = dataManager.Get();
    PopupUpgrade* popup = zonePopup.Get();
    if (popup && popup->textUpgrade) {
        popup->textUpgrade->text = fmt::format("x{}", state.numUpgrade);
    }
    if (textLevel) {
        textLevel->text = fmt::format("Level {}", state.numLevel);
    }
    if (textMoneyTotal) {
        textMoneyTotal->text = UnitConverter::ConvertDown(state.moneyTotal);
    }
    // The label was just written without a count, so the shown amount is set to match; the first
    // count would otherwise start from a stale number.
    moneyShown = state.moneyTotal;
    listListUpgrade.assign(kZones, {});
    listListUpgradeLevel.assign(kZones, {});
    for (int j = 0; j < kZones; ++j) {
        const int g = CurrentMap() * kZones + j;
        // The order is earning, speed, workers, and idUpgrade indexes it, as it does listTitle and
        // listSpriteIcon. These are copies of the saved levels, and RefreshUI and the cost methods
        // read the copies, so code that raises a level must keep both in step.
        listListUpgradeLevel[j] = {state.listLevelEarning[g], state.listLevelSpeed[g],
                                   state.listLevelWorker[g]};
        eng::GameObject* panel = popup ? popup->listUpgradePanel[j] : nullptr;
        for (int i = 0; i < kKinds && panel && upgradeItemTemplate; ++i) {
            eng::GameObject* rowObject =
                GetEngine().Instantiate(upgradeItemTemplate, &panel->transform);
            // Rows are stacked upwards, 195 units apart: y is -240 for the first, -45 for the
            // second and 150 for the third.
            rowObject->transform.localPosition = {0.0f, -240.0f + 195.0f * static_cast<float>(i),
                                                  0.0f};
            auto* row = rowObject->GetComponent<UpgradeController>();
            if (!row) {
                continue;
            }
            row->hud = HudRef();
            row->dataManager = dataManager;
            row->gameManager = gameManager;
            row->onLessonUpgrade = onLessonUpgrade;
            // Captures the crew alone, not this or the row. Every building is told, not just the
            // row's own zone.
            row->onEarningRaised = [workshops = crew] {
                if (workshops) {
                    for (OperatorController* building : workshops->listOperators) {
                        if (building) {
                            building->OnEarningLvlUp();
                        }
                    }
                }
            };
            row->zone = j;
            row->idUpgrade = i;
            if (row->icon) {
                row->icon->sprite = listSpriteIcon[i];
                row->icon->SetNativeSize();
            }
            if (row->textTitle) {
                row->textTitle->text = listTitle[static_cast<size_t>(i)];
            }
            if (row->textLevel) {
                row->textLevel->text = fmt::format("Lv {}", listListUpgradeLevel[j][i]);
            }
            if (static_cast<UpgradeKind>(i) == UpgradeKind::Workers) {
                Show(row->progressObject, true);
            }
            listListUpgrade[j].push_back(row);
        }
        const auto& income = data->listUpgradeIncome;
        const int level = state.listLevelEarning[g];
        // The income table is indexed by level first and then by the zone's entry across all maps.
        // A level outside the table leaves listIncome as it was, which is 0 after Start.
        if (level >= 0 && level < static_cast<int>(income.size())) {
            listIncome[j] = income[level][g];
        }
    }
    // Runs once all rows exist, and fills in the levels, costs and effects for the saved money.
    RefreshUI();
    if (state.statusLevelUp != 0) {
        // The bar that earned the waiting level-up stays full, and is saved full.
        SetLevelBarFill(1.0f);
        Show(buttonLevelUp, true);
    } else {
        Show(buttonLevelUp, false);
        ProgressLevelUp();
    }
}

// Besides returning the price, this writes the count into the row and its label, so it is not a
// plain query. The price is still worked out when the row does not exist; without prices or for a
// zone outside the list it is 0.
float GameUIManager::GetUpgradeCost(int number, int i, int j) {
    const auto* prices = PriceList(i);
    if (!prices || j < 0 || j >= static_cast<int>(listListUpgradeLevel.size())) {
        return 0.0f;
    }
    UpgradeController* row = j < static_cast<int>(listListUpgrade.size()) &&
                                     i < static_cast<int>(listListUpgrade[j].size())
                                 ? listListUpgrade[j][i]
                                 : nullptr;
    if (row) {
        row->numUpgrade = number;
        if (row->textNumUpgrade) {
            row->textNumUpgrade->text = CountText(number);
        }
    }
    return UpgradePricing::UpgradeCost(*prices, CurrentMap() * kZones + j,
                                       listListUpgradeLevel[j][i], number);
}

float GameUIManager::GetMaxUpgradeCost(int number, int i, int j) {
    const auto* prices = PriceList(i);
    if (!prices || j < 0 || j >= static_cast<int>(listListUpgradeLevel.size())) {
        return 0.0f;
    }
    int affordable = 0;
    const float sum = UpgradePricing::MaxUpgradeCost(*prices, CurrentMap() * kZones + j,
                                                     listListUpgradeLevel[j][i], number,
                                                     state.moneyTotal, affordable);
    UpgradeController* row = j < static_cast<int>(listListUpgrade.size()) &&
                                     i < static_cast<int>(listListUpgrade[j].size())
                                 ? listListUpgrade[j][i]
                                 : nullptr;
    // The row's count is changed only when the money covers fewer levels than asked: for 10 asked
    // and 4 affordable it shows "x4 lvl". Otherwise the row keeps the count it had.
    if (row && affordable < number) {
        row->numUpgrade = affordable;
        if (row->textNumUpgrade) {
            row->textNumUpgrade->text = CountText(affordable);
        }
    }
    return sum;
}

void GameUIManager::RefreshUI() {
    const DataManager* data = dataManager.Get();
    if (!data || !data->upgradeDatas) {
        return;
    }
    const int q = state.numUpgrade;
    for (size_t j = 0; j < listListUpgrade.size(); ++j) {
        const int g = CurrentMap() * kZones + static_cast<int>(j);
        for (UpgradeController* row : listListUpgrade[j]) {
            const int kind = row->idUpgrade;
            const int level = listListUpgradeLevel[j][static_cast<size_t>(kind)];
            const int rows = SheetRows(kind);
            if (row->textLevel) {
                row->textLevel->text = fmt::format("Lv {}", level);
            }
            // The level is checked against the sheet's rows before it is used as an index into
            // Upgrade_Worker.
            if (row->Kind() == UpgradeKind::Workers && row->progressBar && level >= 0 &&
                level < rows) {
                const float worker = data->upgradeDatas->Upgrade_Worker[level].worker;
                // The bar shows the fraction on the way to the next whole worker: a value of 2.75
                // fills it to 0.75, and a whole number shows it empty.
                row->progressBar->SetFillAmount(worker - std::floor(worker));
            }
            const UpgradePricing::Offer offer =
                UpgradePricing::RowOffer(*PriceList(kind), g, level, rows, q, state.moneyTotal);
            // The offer's count, not the chosen quantity q, goes into the row, its label and its
            // effect text, so all three agree with the cost beside them.
            row->numUpgrade = offer.count;
            row->cost = offer.cost;
            if (row->textNumUpgrade) {
                row->textNumUpgrade->text = CountText(offer.count);
            }
            // Levels index the sheet from 0, so with 50 rows level 49 is the last and the second
            // argument is true.
            row->ShowOffer(state.moneyTotal, level >= rows - 1);
            if (row->textEffect) {
                row->textEffect->text = UpgradeEffect::Text(*data->upgradeDatas, *data, row->Kind(),
                                                            g, level, offer.count);
            }
        }
    }
}

// --- level bar ---

void GameUIManager::ProgressLevelUp() {
    DataManager* data = dataManager.Get();
    if (!data) {
        return;
    }
    const float fill = std::clamp(state.currentExp, 0.0f, 1.0f);
    const int level = std::max(1, state.numLevel);
    SetLevelBarFill(fill);
    // An older fill still running would write the bar alongside the new one and could complete a
    // second time.
    if (levelBarTween) {
        levelBarTween->Kill();
    }
    // A full bar takes 2 × level - 1 seconds, and only the missing part is waited for: level 3 at
    // a fill of 0.4 needs 0.6 × 5 = 3 seconds. The level is held at 1 or more, so the factor
    // cannot become negative.
    const float seconds = (1.0f - fill) * static_cast<float>(2 * level - 1);
    auto tween =
        GetEngine().tweens.To<float>([this] { return LevelBarFill(); },
                                     [this](const float& v) { SetLevelBarFill(v); }, 1.0f, seconds);
    tween->SetEase(eng::Ease::Linear).SetTarget(*this);
    tween->OnComplete([this] {
        Show(buttonLevelUp, true);
        // InitAllUpgrade reads this flag when the yard is set up again and then shows the button
        // at once instead of restarting the bar.
        state.statusLevelUp = 1;
    });
    levelBarTween = tween;
}

void GameUIManager::OnClickLevelUp() {
    DataManager* data = dataManager.Get();
    if (!data) {
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayLevelUp();
    }
    const int level = state.numLevel;
    // The label already shows the next level, while state.numLevel is not changed here. The reward
    // below is worked out from the old level.
    if (textLevel) {
        textLevel->text = fmt::format("Level {}", level + 1);
    }
    // Kept in a member so that the amount on the label and the one held for later are the same
    // number.
    levelRewardOffered = PopupLevelUp::LevelRewardNow(level);
    if (textLevelReward) {
        textLevelReward->text = UnitConverter::ConvertDown(levelRewardOffered);
    }
    state.currentExp = 0.0f;
    // Stopped before the bar is emptied, or the tween's next step would write its own fill over
    // the 0.
    if (levelBarTween) {
        levelBarTween->Kill();
    }
    SetLevelBarFill(0.0f);
    Show(buttonLevelUp, false);
    Show(popupLevelUp, true);
}

// --- bottom menu and popups ---

void GameUIManager::ChosenMenu(int index) {
    for (int i = 0; i < kMenuEntries; ++i) {
        Show(listMenuChosenObject[i], false);
        if (listMenuIconChosen[i]) {
            listMenuIconChosen[i]->transform.localScale = {kMenuIconIdle, kMenuIconIdle, 1.0f};
        }
    }
    if (index >= 0 && index < kMenuEntries) {
        Show(listMenuChosenObject[index], true);
        if (listMenuIconChosen[index]) {
            listMenuIconChosen[index]->transform.localScale = {1.0f, 1.0f, 1.0f};
        }
    }
    // Hides all four menu screens, which is why the click handlers call ChosenMenu first and show
    // their own screen afterwards; the other order would hide it again.
    InactiveAllMenu();
    if (index != kMenuHome && closeSheets) {
        closeSheets();
    }
}

void GameUIManager::InactiveAllMenu() {
    Show(popupSetting, false);
    Show(popupMap, false);
    Show(popupShop, false);
    Show(popupManager, false);
}

namespace {

// The bottom menu answers only once the tutorial has passed its upgrade lesson.
bool MenuOpen(const DataManager* data) {
    return data && data->state.numTutorialStep > LessonStep::UpgradeLesson;
}

}  // namespace

void GameUIManager::OnClickShop() {
    if (MenuOpen(dataManager.Get())) {
        ChosenMenu(0);
        Show(popupShop, true);
        if (CompanyManager* company = CompanyManager::Instance()) {
            company->RefreshShop();
        }
    }
}

void GameUIManager::OnClickManager() {
    if (MenuOpen(dataManager.Get())) {
        ChosenMenu(1);
        Show(popupManager, true);
    }
}

// Has no tutorial check, unlike the other menu entries: going home only closes screens.
void GameUIManager::OnClickHome() {
    ChosenMenu(kMenuHome);
}

void GameUIManager::OnClickMap() {
    if (MenuOpen(dataManager.Get())) {
        ChosenMenu(3);
        Show(popupMap, true);
        MapManager* maps = MapManager::Instance();
        if (maps) {
            maps->LoadMapStatus();
        }
        if (mapScroll) {
            // Open on the card of the map being played, not cut off at the list's end: the
            // cards are of one height, so card m of n sits at m / (n - 1) of the scroll.
            const LoadingManager* loading = LoadingManager::Instance();
            const int map = loading ? loading->currentMap : 0;
            const int cards = maps ? static_cast<int>(maps->listLevel.size()) : 0;
            // Position 1 is the top of the list and 0 its end: with 5 cards, map 1 gives 1 - 1/4 =
            // 0.75. A single card or an empty list takes the top, which also avoids dividing by
            // zero.
            mapScroll->SetVerticalNormalizedPosition(
                cards > 1 ? 1.0f - static_cast<float>(std::clamp(map, 0, cards - 1)) /
                                       static_cast<float>(cards - 1)
                          : 1.0f);
        }
    }
}

void GameUIManager::OnClickMenu() {
    if (MenuOpen(dataManager.Get())) {
        ChosenMenu(4);
        Show(popupSetting, true);
    }
}

// Opens the same settings screen as the menu entry, but without the tutorial check and without
// changing the menu's highlight.
void GameUIManager::OnClickSetting() {
    Show(popupSetting, true);
}

void GameUIManager::OnClickSessionReward() {
    Show(popupSessionReward, true);
    if (PopupSessionReward* popup = PopupSessionReward::Instance()) {
        popup->SetAnimIcon();
    }
}

void GameUIManager::ChangeCameraZonePos(int zone) {
    if (!cameraObject || zone < 0 || zone >= kZones || !listCameraZonePos[zone]) {
        return;
    }
    eng::Engine& engine = GetEngine();
    // The zone view takes over the camera: a zoom still running (the yard's opening zoom, the
    // last close) would otherwise keep pulling it away.
    engine.tweens.Kill(*cameraObject);
    // The marker's local position becomes the camera's local position, so the two match on screen
    // only if their parents share the same space.
    engine.tweens
        .LocalMove(cameraObject->transform, listCameraZonePos[zone]->transform.localPosition,
                   kCameraSeconds)
        ->SetEase(eng::Ease::Linear);
    // The zoom takes as long as the move, so both end together. An object without a camera
    // component is only moved.
    if (auto* camera = cameraObject->GetComponent<eng::Camera>()) {
        eng::UiTweens::OrthographicSize(engine.tweens, *camera, zoomZone, kCameraSeconds)
            ->SetEase(eng::Ease::Linear);
    }
}

void GameUIManager::FailToLoadAds() {
    Show(popupNoads, true);
    // The notice needs no tap: it hides itself after kNoAdsSeconds.
    Invoke("AutoHidenPopup", kNoAdsSeconds, [this] { AutoHidenPopup(); });
}

void GameUIManager::AutoHidenPopup() {
    Show(popupNoads, false);
}

void GameUIManager::OnClickUnlockNewShip() {
    GetEngine().scenes.LoadScene(kNewShipScene);
}

}  // namespace qf
