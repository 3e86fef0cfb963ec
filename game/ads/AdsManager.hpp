#pragma once
#include "engine/routine/Routine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "game/ads/AdsDailyLimit.hpp"
#include "game/ads/AdsSaleHooks.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <string>
#include <vector>

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace qf {

class BosterController;

// The advertisement offers of the yard and the boosters they grant: the speed and income offers
// that take turns on the HUD, the investor who crosses the yard, and the complete-test and
// speed-test offers while completed ships wait for the test place. Each offer slides in, stays
// for 15 s and slides back; a granted booster counts down and undoes itself. Only the income
// booster, hours long, is saved: a restart resumes it, less the time spent away.
class AdsManager : public eng::Component {
public:
    static constexpr float kOfferStay = 15.0f;
    static constexpr float kSlideDistance = 350.0f;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kSpeedOfferWait = 10.0f;
    static constexpr float kSpeedBoosterSeconds = 900.0f;
    // Minutes of the income booster's three tiers (the flags below keep their first names).
    static constexpr int kIncomeTierShort = 120;
    static constexpr int kIncomeTierMiddle = 180;
    static constexpr int kIncomeTierLong = 240;
    static constexpr float kInvestorWait = 120.0f;
    static constexpr float kInvestorPathSeconds = 15.0f;
    static constexpr float kCompleteTestWait = 15.0f;
    static constexpr float kCompleteTestDelay = 2.0f;
    static constexpr int kCompleteTestCap = 10;
    static constexpr float kCapWindow = 3600.0f;
    static constexpr float kSpeedTestWait = 10.0f;
    static constexpr float kSpeedTestSeconds = 300.0f;
    static constexpr float kSpeedTestRest = -900.0f;
    // The lesson is over from this step on; offers wait for it.

    // The yard's scheduler while its scene runs, else null.
    static AdsManager* Instance() { return instance.Get(); }

    // --- scene references, set by the HUD builder ---
    // The HUD group of the offers and their countdowns (the lesson hides it until it ends).
    eng::GameObject* panelBooster = nullptr;
    eng::GameObject* speedBoosterObject = nullptr;
    eng::GameObject* timeSpeedActivatedObject = nullptr;
    eng::Text* textTimeSpeedCount = nullptr;
    eng::GameObject* incomeBoosterObject = nullptr;
    eng::Text* textIncomeTime = nullptr;
    eng::GameObject* timeIncomeActivatedObject = nullptr;
    eng::Text* textTimeIncomeCount = nullptr;
    eng::GameObject* investorAdsObject = nullptr;
    std::vector<eng::GameObject*> listPos;
    eng::GameObject* completeTestBoosterObject = nullptr;
    eng::GameObject* speedTestBoosterObject = nullptr;
    eng::GameObject* timeSpeedTestActivatedObject = nullptr;
    eng::Text* textTimeSpeedTestCount = nullptr;
    AdsSaleHooks sale;
    // Each HUD offer's "N left" label, by daily-limit offer (null where there is none).
    std::array<eng::Text*, AdsDailyLimit::kCount> textLeft{};

    // --- state ---
    bool isSpeedAppear = false;
    float timeSpeedBoosterWait = 0.0f;
    float timeSpeedBoosterApeear = 0.0f;
    float timeSpeedActivated = 0.0f;
    bool isBoosterSpeedActivated = false;
    bool isIncomeAppear = false;
    float timeIncomeBoosterWait = 0.0f;
    float timeIncomeBoosterAppear = 0.0f;
    // In double: a float counting down hours by frame times drifts by minutes.
    double timeIncomeActivated = 0.0;
    bool isBoosterIncome5mActivated = false;
    bool isBoosterIncome15mActivated = false;
    bool isBoosterIncome60mActivated = false;
    bool isBoosterIncomeActivated = false;
    // Minutes of the income tier on offer: 120, 180 or 240.
    int numBoosterIncomeActive = kIncomeTierShort;
    std::vector<glm::vec3> listPath;
    bool isInvestorAppear = false;
    float timeInvestorWait = 0.0f;
    bool isCompleteTestAppear = false;
    float timeBoosterCompleteTestWait = 0.0f;
    float timeBoosterCompleteTestAppear = 0.0f;
    int capBoosterCompleteTest = 0;
    float timeCapBoosterCompleteTest = 0.0f;
    bool isSpeedTestAppear = false;
    float timeBoosterSpeedTestWait = 0.0f;
    float timeBoosterSpeedTestAppear = 0.0f;
    float timeSpeedTestActivated = 0.0f;
    bool isBoosterSpeedTestActivated = false;

    // --- rewards ---
    // +1 on every zone's speed factor for 60 s, with the workers' trails.
    void ActivateBoosterSpeed();
    // Doubles every part's pay for the tier of `minutes` (120, 180 or 240): the tier the player
    // was shown. A new activation replaces the time left.
    void ActivateBoosterIncome(int minutes);
    // 2 s later ends the test of `ship` (the ship under test when the player chose the offer),
    // if that very test still runs; counts towards the hourly cap either way.
    void ActivateBoosterCompleteShipTest(eng::WeakRef<eng::GameObject> ship);
    // Doubles the sale yard's test speed for 300 s.
    void ActivateBoosterSpeedTest();
    // The ship under test now (empty when none), for an offer taken now.
    eng::WeakRef<eng::GameObject> ShipUnderTest() const;

    // --- the investor ---
    void InvestorDisappear();

    // --- the test offers, called while completed ships wait for the taken test place ---
    // However many ships call them in one frame, each steps its offer once.
    void ShowBoosterCompleteTest();
    void ShowBoosterX2SpeedTest();
    // Both steps as a waiting ship asks for them: the complete-test offer only while a ship is
    // under test and the hour's cap leaves room.
    void StepTestOffers(bool shipUnderTest);

    // Slides an offer into view, and back to its resting place from wherever it stands.
    void BoosterAppear(eng::GameObject* goBooster);
    void BoosterReturn(eng::GameObject* goBooster);

    // "MM:SS" of a time left in seconds, "H:MM:SS" from an hour on.
    static std::string CountdownText(float seconds);
    // "2h" for a tier of 120 minutes, "45m" below an hour.
    static std::string TierText(int minutes);
    // Takes the saved income booster up again, less `secondsAway`.
    void ResumeBoosterIncome(int secondsAway);
    // The offer (an AdsDailyLimit::Offer) has advertisements left today.
    bool HasLeft(int offer) const;
    // The lesson is over and the offers run.
    bool OffersOpen() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    struct Rest {
        eng::GameObject* offer = nullptr;
        glm::vec2 position{0.0f};
        // Where its first child (what bobs) rests inside it.
        glm::vec3 face{0.0f};
        BosterController* ring = nullptr;
        // Its daily limit, and the label that shows what is left of it.
        int limit = 0;
        eng::Text* left = nullptr;
    };

    void ShowBoosterSpeed();
    void ShowBoosterIncome();
    // One offer's turn of a frame: in view for kOfferStay seconds, then back while its wait
    // counts up until `due` takes it; true on the frame it comes into view.
    template <class Due>
    bool StepOffer(eng::GameObject* offer, bool& shown, float& timeShown, float& timeWaited,
                   Due due);
    void ShowAngelInsvestor();
    void StepCountdowns(float dt);
    // Sets a countdown's text on the frames whose whole second differs from the last one's.
    void ShowCountdown(eng::Text* text, float seconds);
    void EndBoosterSpeed();
    void EndBoosterIncome();
    void EndBoosterSpeedTest();
    void SetTrails(bool on);
    void UpdateAllZoneSpeeds();
    // Shows the time an offer in view has left on its ring.
    void UpdateRing(eng::GameObject* offer, bool inView, float timeInView);
    const Rest* FindRest(const eng::GameObject* offer) const;
    eng::Routine CoWaitActivateBoosterCompleteShipTest(eng::WeakRef<eng::GameObject> ship);

    static inline eng::WeakRef<AdsManager> instance;
    std::vector<Rest> listRest;
    long long frameCompleteTestStepped = -1;
    // The saved booster is taken up on the first frame, once the yard's workers stand.
    bool resumePending = false;
    int resumeAway = 0;
    bool pausedSinceSave = false;
    int grantedIncomeMinutes = 0;
    int SecondsAway() const;
    // Mirrors the income booster into the saved state.
    void KeepBoosterIncome();
    long long frameSpeedTestStepped = -1;
};

}  // namespace qf
