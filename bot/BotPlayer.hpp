#pragma once
#include "bot/ActionRunner.hpp"
#include "bot/BotSettings.hpp"
#include "bot/BotStep.hpp"
#include "engine/core/Random.hpp"

#include <optional>
#include <string>
#include <vector>

namespace eng {
class Button;
class GameObject;
}  // namespace eng

namespace qf {
class GameUIManager;
}  // namespace qf

namespace bot {

class GameSession;
class Progress;

// The player: looks at the game as a player sees it (the HUD's figures, the prices on the
// rows, which controls are shown) and acts only by tapping through an ActionRunner. Policies:
// "idle" collects the rewards and nothing else; "greedy" also buys whatever raises the income
// most for its price, or saves for the next unlock when that comes sooner; "ads" is greedy and
// takes every advertisement offer.
class BotPlayer {
public:
    BotPlayer(GameSession& session, const BotSettings& settings, Progress& progress);

    // Before every frame: moves the current action on, or picks the next one when the human
    // moment after the last has passed; samples the progress once a game second.
    void Tick();
    // The game is about to close (a restart): what was under way is dropped.
    void BeforeQuit();
    // The game started again.
    void AfterLaunch();

    const ActionRunner& Runner() const { return runner; }
    // A purchase the greedy player would make now, for tests and the report ("earning 1").
    std::string Intent() const { return intent; }

private:
    struct Candidate {
        int zone = 0;  // 1..3
        // 0 earning, 1 speed, 2 workers, 3 sale price, 4 test speed; -1 unlocks the zone, -2 the
        // map.
        int kind = 0;
        double price = 0.0;
        double gain = 0.0;  // income per second it adds
    };

    bool GameReady() const;
    void Decide();
    void Observe();
    // The money per second the player sees coming in over the last minutes of play (not
    // counting the offline income, a one-off).
    double EarnedRate() const;
    std::optional<Candidate> Choose() const;
    double ZoneIncome(int global, int earning, int speed, float workers) const;
    // The share of the rows' income the yard really earns, from what came in lately.
    double YardShare(double earned) const;

    // Steps of the actions.
    std::vector<BotStep> CollectOffline();
    std::vector<BotStep> LevelUp();
    // The Collect button of one of the HUD's popups, done once the popup has closed.
    BotStep Collect(eng::GameObject* qf::GameUIManager::*popup, std::string what);
    std::vector<BotStep> OpenZone(int zone);
    std::vector<BotStep> ClosePopup();
    std::vector<BotStep> Buy(const Candidate& c);
    std::vector<BotStep> Unlock(const Candidate& c);
    std::vector<BotStep> HireCaptain(int slot);
    // One level of a sale-yard row (0 sale price, 1 test speed) through the sale house.
    std::vector<BotStep> BuySale(const Candidate& c);
    std::vector<BotStep> CloseSalePopup();
    // Ships sold a second over the last minutes.
    double ShipRate() const;
    // Drags the yard until the object is in view (a few drags at most).
    std::vector<BotStep> BringIntoView(eng::GameObject* object);
    // Takes an advertisement offer: its button (or the investor), the popup's watch button,
    // the advertisement to its end and its close button.
    std::vector<BotStep> TakeOffer(eng::GameObject* offer, bool inYard);
    std::vector<BotStep> CloseAdvert();
    // The first thing the policy does now, or nothing.
    bool StartRewards();
    bool StartOffers();
    bool StartCaptains();
    bool StartSessionReward();
    // The second map: opens it once its wait is over and, with the ads policy, watches to
    // shorten the wait while the day's advertisements for it last.
    bool StartMaps();
    // The company: buys from the Shop whatever the shares pay for, and sells the company when
    // the sale at least doubles what the shares add to all income.
    bool StartCompany();
    std::optional<int> ShopChoice() const;
    bool SaleWorthIt() const;
    std::vector<BotStep> OpenShop();
    std::vector<BotStep> OpenMapList();
    std::vector<BotStep> CloseMenus();
    std::vector<BotStep> MapCard(int map, const char* what, bool open);
    std::vector<BotStep> ClaimSessionReward(int row);
    std::optional<glm::vec2> ButtonAt(const eng::Button* button) const;

    GameSession& session;
    BotSettings settings;
    Progress& progress;
    ActionRunner runner;
    eng::Random random;
    double nextAction = 0.0;
    // When the vacant captains are looked for again (one out of sight is not sought each time).
    double nextCaptainLook = 0.0;
    double lastMoney = -1.0;
    // All money that came in since the bot started (sales of the company do not reset it).
    double earnedAll = 0.0;
    bool offlineShown = false;
    // Money earned in each of the last game seconds, oldest first, and in the running second.
    std::vector<double> earnedSeconds;
    // Ships sold by the end of each of the last game seconds, oldest first.
    std::vector<long long> soldSeconds;
    double earnedThisSecond = 0.0;
    long long framesSeen = 0;
    std::string intent;
};

}  // namespace bot
