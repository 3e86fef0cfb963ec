#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "game/core/CompanyState.hpp"

#include <array>
#include <string>

namespace eng {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace eng

namespace qf {

struct GameState;

// The Shop tab: selling the company for shares and the permanent upgrades bought with them.
// A sale is confirmed in a popup that says what is kept, lost and gained; it saves, keeps the
// old yard as a snapshot, forgets the progress and starts map 0 afresh.
class CompanyManager : public eng::Component {
public:
    explicit CompanyManager(GameState& yardState) : state(yardState) {}

    // The yard's company screen while its scene runs, else null.
    static CompanyManager* Instance() { return instance.Get(); }

    // --- scene references, set by the Shop's builder ---
    eng::GameObject* popupShop = nullptr;
    eng::Text* textShares = nullptr;
    eng::Text* textBonus = nullptr;
    eng::Text* textSale = nullptr;
    eng::Button* buttonSell = nullptr;
    // How the company and the Shop work, until the first sale.
    eng::GameObject* panelExplain = nullptr;
    struct ShopRowView {
        eng::Text* level = nullptr;
        eng::Text* effect = nullptr;
        eng::Text* price = nullptr;
        eng::Button* buy = nullptr;
    };
    std::array<ShopRowView, CompanyState::kShopItems> rows{};
    // The rows' holder and how far below the body's top it stands with and without the
    // explanation.
    eng::RectTransform* panelRows = nullptr;
    float rowsTopExplained = 0.0f;
    float rowsTop = 0.0f;
    eng::GameObject* popupConfirm = nullptr;
    eng::Text* textKept = nullptr;
    eng::Text* textLost = nullptr;
    eng::Text* textGained = nullptr;

    // The sell button: the confirmation with what the sale keeps, loses and gains.
    void OnClickSell();
    void OnClickConfirmSell();
    void OnClickCancelSell();
    void OnClickBuy(int item);
    // Writes the tab's figures and buttons as the state has them now.
    void RefreshShop();

    // Sells the company now, if it may be sold: true when it was.
    bool Sell();
    bool CanSell() const;
    int SharesOnSale() const;

    // The confirmation's three texts.
    std::string KeptText() const;
    std::string LostText() const;
    std::string GainedText() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    GameState& state;
    static inline eng::WeakRef<CompanyManager> instance;
    float timeSinceRefresh = 0.0f;
};

}  // namespace qf
