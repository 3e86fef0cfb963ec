#pragma once
#include "engine/routine/Routine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "game/core/YardHud.hpp"
#include "game/core/economy/UpgradeKind.hpp"

#include <functional>
#include <vector>

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace qf {

class GameManager;

class DataManager;

class quayForge_Ecotable;

// One row of an upgrade list: icon, title, level, the levels the next press buys, their price
// and the buy button; it carries out the purchase its owner priced.
class UpgradeController : public eng::Component {
public:
    // The yard's managers, handed by the row's maker; null once gone.
    eng::WeakRef<DataManager> dataManager;
    eng::WeakRef<GameManager> gameManager;

    // The yard's HUD, handed by the builder; null once it is gone.
    eng::WeakRef<YardHud> hud;

    using EarningUpgradeCallback = std::function<void()>;
    int zone = 0;
    // The row's kind: a zone row's UpgradeKind, or a sale row's index in SaleUpgradeList.
    int idUpgrade = 0;
    double cost = 0.0;
    int numUpgrade = 1;

    // The kind of a zone row.
    UpgradeKind Kind() const { return static_cast<UpgradeKind>(idUpgrade); }

    // --- the row's parts, set by its template ---
    eng::Button* buttonUpgrade = nullptr;
    // What swells when the row is bought: the button with its count and price; the button
    // alone when unset.
    eng::GameObject* buttonArea = nullptr;
    eng::Image* icon = nullptr;
    eng::Text* textTitle = nullptr;
    eng::Text* textLevel = nullptr;
    // What the offered levels give ("+10% speed"), kept up to date with the offer.
    eng::Text* textEffect = nullptr;
    eng::Text* textCost = nullptr;
    eng::Text* textNumUpgrade = nullptr;
    eng::GameObject* imageDisabled = nullptr;
    // In the count's place while the button cannot buy: why not.
    eng::Text* textReason = nullptr;
    eng::GameObject* imageUp = nullptr;
    eng::GameObject* progressObject = nullptr;
    eng::Image* progressBar = nullptr;

    std::vector<EarningUpgradeCallback> mlistEarningCallback;

    // Handed by the row's maker: the lesson hears its upgrade purchase; a zone's earning rose
    // (the workshops' looks follow, before the listeners above); a sale row's press buys.
    std::function<void()> onLessonUpgrade;
    std::function<void()> onEarningRaised;
    std::function<void(UpgradeController&)> buySale;

    // Shows the priced offer (cost; the caller has set the count) against the money held: the
    // price, and while the button cannot buy, why not in the count's place ("Need 1.2K",
    // "Max level").
    void ShowOffer(double money, bool maxed);
    // The buy button of a zone row.
    void OnClickUpgrade();
    // The buy button of a sale-yard row (0 sale price, 1 test speed): the sale yard buys it.
    void OnClickUpgradeSale();
    void RegisterEarningUpgrade(EarningUpgradeCallback cb);
    // Adds one worker a second for every whole worker the bought levels crossed.
    eng::Routine CoWaitNewWorker(int numUpgrade);
    // Workers gained going from crew level `from` to `to`: the whole numbers crossed by the
    // table's fractional worker counts (possibly none).
    static int WorkersCrossed(const quayForge_Ecotable& table, int from, int to);
    // The button swells and the icon flies up from the row into the panel: zone rows' (the
    // HUD's) or the given one.
    void InitButtonEffect2();
    void ButtonEffect(eng::GameObject* effectPanel);

private:
    // Takes the money and raises the row's level in the HUD's table.
    void PayAndRaise();
    // Raises the saved level of the row's kind; returns the global zone.
    int RaiseSavedLevel();
    // The earning level changed: the zone's income per part follows.
    void ApplyIncome(int g);
    // The tutorial's upgrade lesson: only the row it points at buys.
    void TutorialPurchase();
    void StartNewWorkers();
};

}  // namespace qf
