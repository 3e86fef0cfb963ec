/*
 * Runs the Shop tab over the yard's shared GameState, leaving sums and conditions to CompanyRules.
 * RefreshShop redraws the tab from that state, on a timer while it is open and after each press to
 * buy. A sale passes from OnClickSell, which fills the confirmation, through OnClickConfirmSell to
 * Sell, which saves, takes a snapshot, rewrites the store and loads the first yard. The order of
 * steps in Sell matters, because the running yard and the store disagree once the progress has
 * been removed.
 */
#include "game/company/CompanyManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/LocalClock.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/company/CompanyRules.hpp"
#include "game/company/CompanySale.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/GameState.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/core/SaveSnapshots.hpp"
#include "game/core/Show.hpp"
#include "game/core/UnitConverter.hpp"

#include <fmt/format.h>

#include <cmath>

namespace qf {

namespace {

void SetText(eng::Text* label, const std::string& text) {
    if (label && label->text != text) {
        label->text = text;
    }
}

// Rounded rather than cut: 1.15 is stored slightly low, so (1.15 - 1) * 100 comes to just under 15
// and a plain cast would show +14%.
std::string Percent(double factor) {
    return fmt::format("+{}%", static_cast<long long>(std::llround((factor - 1.0) * 100.0)));
}

}  // namespace

void CompanyManager::Awake() {
    instance = eng::WeakRef<CompanyManager>(this);
}

void CompanyManager::OnDestroy() {
    // Cleared only if it still points here, so a manager that woke before this one was destroyed
    // keeps its place.
    if (instance.Get() == this) {
        instance = eng::WeakRef<CompanyManager>();
    }
}

void CompanyManager::Update() {
    // The sale's shares grow with every coin: the open tab follows them twice a second.
    if (!popupShop || !popupShop->ActiveSelf()) {
        return;
    }
    // Unscaled time keeps the refresh going when game time is slowed or stopped. RefreshShop
    // resets the count itself, so a redraw after a purchase also puts off the next timed one.
    timeSinceRefresh += GetTime().unscaledDeltaTime;
    if (timeSinceRefresh >= 0.5f) {
        RefreshShop();
    }
}

bool CompanyManager::CanSell() const {
    return CompanyRules::CanSell(state.company, state.numMapUnlocked);
}

int CompanyManager::SharesOnSale() const {
    return CompanyRules::SharesOnSale(state.company);
}

void CompanyManager::RefreshShop() {
    timeSinceRefresh = 0.0f;
    const CompanyState& company = state.company;
    SetText(textShares, fmt::format("{} shares to spend", company.SharesToSpend()));
    SetText(textBonus, fmt::format("{} income from {} shares", Percent(company.IncomeFactor()),
                                   company.sharesEarned));
    const int gain = SharesOnSale();
    // These tests are the two halves of CompanyRules::CanSell, so the offer to sell appears
    // exactly when the button below is enabled. The map is asked for first, even when shares are
    // lacking too.
    if (state.numMapUnlocked < CompanyRules::kMapsOpenToSell) {
        SetText(textSale, "Open the second map to sell");
    } else if (gain < CompanyRules::kMinSharesForSale) {
        SetText(textSale, "Earn more to be worth a share");
    } else {
        SetText(textSale, fmt::format("Sell now for {} shares", gain));
    }
    if (buttonSell) {
        buttonSell->interactable = CanSell();
    }
    Show(panelExplain, company.sales == 0);
    if (panelRows) {
        const glm::vec2 at = panelRows->AnchoredPosition();
        // Both distances are measured downward, hence the minus signs. The rows move up once the
        // first sale has hidden the explanation.
        panelRows->SetAnchoredPosition({at.x, company.sales == 0 ? -rowsTopExplained : -rowsTop});
    }
    for (int i = 0; i < CompanyState::kShopItems; ++i) {
        const ShopRowView& row = rows[static_cast<size_t>(i)];
        const int level = company.shopLevels[static_cast<size_t>(i)];
        const int price = CompanyRules::Price(i, level);
        SetText(row.level, fmt::format("Level {}", level));
        SetText(row.effect, CompanyRules::EffectText(company, i));
        // Price gives 0 at the top level, which is shown as "Max" and not as a free upgrade.
        SetText(row.price, price > 0 ? fmt::format("{}", price) : "Max");
        if (row.buy) {
            row.buy->interactable = CompanyRules::CanBuy(company, i);
        }
    }
}

std::string CompanyManager::KeptText() const {
    return fmt::format("Kept: your {} shares, the Shop, captains and settings",
                       state.company.sharesEarned);
}

std::string CompanyManager::LostText() const {
    return fmt::format("Lost: {} money, both maps, every workshop and upgrade level",
                       UnitConverter::ConvertDown(state.moneyTotal));
}

std::string CompanyManager::GainedText() const {
    const int gain = SharesOnSale();
    // The factor is for all shares after the sale, not for the gain alone: 5 held and 4 gained are
    // worded as the income of 9.
    const double after = CompanyRules::IncomeFactorWith(state.company.sharesEarned + gain);
    return fmt::format("Gained: {} shares, all income {}", gain, Percent(after));
}

// The texts are written once, as the popup opens. Sell checks the conditions and counts the shares
// anew on confirmation, so earnings made in between still count.
void CompanyManager::OnClickSell() {
    if (!CanSell()) {
        return;
    }
    SetText(textKept, KeptText());
    SetText(textLost, LostText());
    SetText(textGained, GainedText());
    Show(popupConfirm, true);
}

void CompanyManager::OnClickCancelSell() {
    Show(popupConfirm, false);
}

void CompanyManager::OnClickConfirmSell() {
    Show(popupConfirm, false);
    Sell();
}

void CompanyManager::OnClickBuy(int item) {
    // Buy refuses an index outside the shop, so the level lookup below is in range once it has
    // returned true.
    if (CompanyRules::Buy(state.company, item)) {
        GetLog().Write(fmt::format("Shop: {} bought, level {}", CompanyRules::Row(item).name,
                                   state.company.shopLevels[static_cast<size_t>(item)]));
        if (DataManager* data = DataManager::Instance()) {
            data->SaveData();
        }
    }
    RefreshShop();
}

// Tests everything it depends on before touching anything, so a false return leaves both state and
// store as they were.
bool CompanyManager::Sell() {
    DataManager* data = DataManager::Instance();
    eng::Engine& engine = GetEngine();
    if (!CanSell() || !data || !engine.store) {
        return false;
    }
    // The yard as it stands is saved and kept as a snapshot, so a sale can be undone.
    data->SaveAll();
    const std::string when = engine.clock ? engine.clock->Now().ToIsoString() : std::string();
    SaveSnapshots::Take(*engine.store, when);
    // Must be read before sharesEarned grows: afterwards the same call would give 0, as the shares
    // would count as taken.
    const int gain = SharesOnSale();
    state.company.sharesEarned += gain;
    state.company.sales += 1;
    // Comes after SaveAll and the snapshot, which need the old progress still in the store, and
    // after the new totals, which it writes.
    CompanySale::Apply(*engine.store, state.company);
    GetLog().Write(
        fmt::format("Company sold for {} shares ({} in all)", gain, state.company.sharesEarned));
    // This yard must not save its own state over the new start before it goes.
    data->HoldSaves();
    if (LoadingManager* loading = LoadingManager::Instance()) {
        loading->currentMap = 0;
    }
    engine.scenes.LoadScene(LoadingManager::YardSceneIndex(0));
    return true;
}

}  // namespace qf
