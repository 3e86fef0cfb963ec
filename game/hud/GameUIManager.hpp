#pragma once
#include "engine/routine/Routine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/core/GameState.hpp"
#include "game/core/YardHud.hpp"

#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class AudioClip;
class AudioSource;
class GameObject;
class Image;
class ParticleEffect;
class ScrollView;
class Text;
template <class T>
class ValueTween;
class Tween;
}  // namespace eng

namespace qf {

class DataManager;
class GameManager;
class OperatorManager;
class PopupUpgrade;
class SaleManager;
class UpgradeController;

// The yard's head-up display and the player's money: the money label with its flying coins, the
// zones' income, the level bar, the bottom menu, the popups others open through it, and the zone
// upgrade list with its prices.
class GameUIManager : public eng::Component, public YardHud {
public:
    using YardHud::kZones;
    static constexpr int kKinds = 3;
    static constexpr int kMenuEntries = 5;
    static constexpr int kMenuHome = 2;
    // Money is kept exactly, within [0, the largest float] (the older saves' float key holds it).
    static constexpr double kMaxMoney = std::numeric_limits<float>::max();

    explicit GameUIManager(GameState& yardState) : state(yardState) {}

    // The yard's instance while its scene runs, else null.
    static GameUIManager* Instance() { return instance.Get(); }

    // --- scene references, set by the HUD builder (those the features show are YardHud's) ---
    eng::Text* textMoneyTotal = nullptr;
    eng::Image* imageLevelBar = nullptr;
    eng::GameObject* buttonLevelUp = nullptr;
    eng::Text* textLevel = nullptr;
    eng::Text* textLevelReward = nullptr;
    eng::Text* offlineIncome = nullptr;
    // Per bottom-menu entry (0 shop, 1 managers, 2 home, 3 map, 4 settings): highlight, icon.
    std::array<eng::GameObject*, kMenuEntries> listMenuChosenObject{};
    std::array<eng::GameObject*, kMenuEntries> listMenuIconChosen{};
    // The map list's scroll view, put back at its bottom when the map entry opens.
    eng::ScrollView* mapScroll = nullptr;
    std::array<eng::GameObject*, kZones> listCameraZonePos{};
    // The upgrade row template (carries an UpgradeController) and the icon of each kind.
    eng::Prefab upgradeItemTemplate;
    std::array<eng::Sprite, kKinds> listSpriteIcon{};
    // Where the collect sound plays, and the sound.
    eng::AudioSource* soundEffects = nullptr;
    std::shared_ptr<const eng::AudioClip> collectClip;

    // The yard's managers and the features the HUD shows and refreshes, handed by the yard's
    // builder; null once gone.
    eng::WeakRef<DataManager> dataManager;
    eng::WeakRef<GameManager> gameManager;
    eng::WeakRef<OperatorManager> crew;
    eng::WeakRef<PopupUpgrade> zonePopup;
    eng::WeakRef<SaleManager> saleManager;

    // The lesson's hearing of its upgrade purchase, set by the lesson's builder and handed to the
    // zone rows.
    std::function<void()> onLessonUpgrade;
    // Closes the yard's sheets (a workshop's upgrades, the sale yard's): a menu opens alone.
    std::function<void()> closeSheets;

    // --- state ---
    // The yard's game state: this shows its money and levels and changes the money.
    GameState& state;
    std::vector<std::string> listTitle;
    // Per zone, its three upgrade rows in kind order (0 earning, 1 speed, 2 workers).
    std::vector<std::vector<UpgradeController*>> listListUpgrade;

    // Fill of the HUD level bar, 0..1: the experience that a save keeps.
    float LevelBarFill() const override;
    void SetLevelBarFill(float fill);

    // --- money ---
    double Money() const override { return state.moneyTotal; }
    // Adds to the money (clamped), runs the label and refreshes the rows and
    // the zone locks.
    void AddMoney(double money) override;
    // Takes money away (clamped at 0); runs the label and clears the locks no longer payable.
    void SpendMoney(double money) override;
    // Pays one finished part of the zone with a coin text flying up from the target.
    void InitMoney(eng::GameObject* target, int zone) override;
    // Pays the amount with its coin text flying up from the target, drawn at the given scale.
    // Pays amount with a coin flying up from target; a part's small coin sound unless the
    // caller plays a sound of its own.
    void PayWithCoin(eng::GameObject* target, double amount, float coinScale,
                     bool coinSound = true) override;
    // What one finished part of the zone pays now: income × (multiplier + captain's boost).
    double PartPayment(int zone) const;
    // Shows the offline-income popup with its amount.
    void ShowOfflineIncome(const std::string& amount) override;

    // --- upgrade list ---
    // Builds the rows and the level table from the saved levels; sets the labels and the bar.
    void InitAllUpgrade();
    // Recomputes every row's level, count, price and buttons.
    void RefreshUI() override;
    // Price of `number` levels of kind i in zone j; the row then offers that many.
    float GetUpgradeCost(int number, int i, int j);
    // Price of as many of the next `number` levels as the money pays for (0 if none); the row
    // offers the affordable count when it is fewer.
    float GetMaxUpgradeCost(int number, int i, int j);
    // Rows of the kind's sheet of the economy table.
    int SheetRows(int kind) const;
    // The kind's price list, [level][global zone].
    const std::vector<std::vector<float>>* PriceList(int kind) const;

    // --- level bar ---
    // Fills the bar from the saved fill to full at (2N − 1) s per level; a full bar shows the
    // level-up button.
    void ProgressLevelUp() override;
    void OnClickLevelUp();

    // --- bottom menu and popups ---
    void ChosenMenu(int index);
    void InactiveAllMenu();
    void OnClickShop();
    void OnClickManager();
    void OnClickHome() override;
    void OnClickMap();
    void OnClickMenu();
    void OnClickSetting();
    void OnClickSessionReward();
    // Moves the yard camera to a zone's view (0..2) and zooms in.
    void ChangeCameraZonePos(int zone) override;
    // Shows the no-advertisement notice, which hides itself after 3 s.
    void FailToLoadAds() override;
    void AutoHidenPopup();
    // Starts loading the second map's yard (scene 2).
    void OnClickUnlockNewShip();

    // The back key: closes the topmost popup shown, or asks to exit from the bare yard; an
    // advertisement on screen takes it, and closes once it may.
    void OnBackKey();

    eng::Component& RoutineOwner() override { return *this; }
    // What the yard's features are handed of the HUD: null once it is gone.
    eng::WeakRef<YardHud> HudRef() { return eng::WeakRef<YardHud>(this, *this); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Runs the money label to the current amount over 0.5 s.
    void RunMoneyLabel();
    // Marks zones 1 and 2 ready to unlock, or not, as the money now allows.
    void UpdateZoneLocks(bool added);
    eng::Routine CoHideAfter(eng::WeakRef<eng::GameObject> object, float seconds);
    int CurrentMap() const;
    static double ClampMoney(double money);

    static inline eng::WeakRef<GameUIManager> instance;
    std::shared_ptr<eng::ValueTween<float>> moneyLabelTween;
    // The amount the money counter shows while it counts to the total.
    double moneyShown = 0.0;
    std::shared_ptr<eng::Tween> levelBarTween;
    float levelBarFill = 0.0f;  // the bar's fill when the HUD has no bar
};

}  // namespace qf
