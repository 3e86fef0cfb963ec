/*
 * Slides advertisement offers in and out of the HUD and runs the boosts they grant. Start records
 * where each offer rests, and BoosterAppear and BoosterReturn ignore an offer without such a
 * record. Update steps the speed, income and investor offers and the countdowns, while the two
 * ship-test offers move on when StepTestOffers is called. An Activate method starts a boost and
 * sends its offer back; the matching End method undoes the effect when the countdown runs out. The
 * income boost is also mirrored into the saved state, so it can resume after an absence. Daily
 * limits are consulted here but not counted.
 */
#include "game/ads/AdsManager.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/tween/PathTween.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/ads/AdsDailyLimit.hpp"
#include "game/ads/BosterController.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LessonStep.hpp"
#include "game/core/Show.hpp"
#include "game/core/UnitConverter.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/WorkerController.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace qf {

namespace {

void SetText(eng::Text* label, const std::string& text) {
    if (label) {
        label->text = text;
    }
}

// Uses the same measure that SlideTo moves, anchored position for a UI rectangle and local
// position otherwise, so a recorded place can be given straight back to it.
glm::vec2 PlaceOf(const eng::GameObject* offer) {
    if (const auto* rect = offer->GetComponent<eng::RectTransform>()) {
        return rect->AnchoredPosition();
    }
    return {offer->transform.localPosition.x, offer->transform.localPosition.y};
}

// Moves an offer to a place on the HUD (its local x and y off the HUD).
std::shared_ptr<eng::Tween> SlideTo(eng::Engine& engine, eng::GameObject* offer, glm::vec2 to,
                                    float seconds) {
    // Ends the slide still running on this offer; otherwise an appearing and a returning slide
    // would both write its position.
    engine.tweens.Kill(*offer);
    std::shared_ptr<eng::Tween> tween;
    if (auto* rect = offer->GetComponent<eng::RectTransform>()) {
        tween = eng::UiTweens::AnchoredPosition(engine.tweens, *rect, to, seconds);
    } else {
        // Only x and y are given, so the depth is carried over unchanged.
        const float z = offer->transform.localPosition.z;
        tween = engine.tweens.LocalMove(offer->transform, {to.x, to.y, z}, seconds);
    }
    tween->SetEase(eng::Ease::Linear);
    return tween;
}

}  // namespace

void AdsManager::Awake() {
    instance = eng::WeakRef<AdsManager>(this);
}

void AdsManager::OnDestroy() {
    if (instance.Get() == this) {
        instance = eng::WeakRef<AdsManager>();
    }
}

void AdsManager::Start() {
    listRest.clear();
    // The investor is not in this list: it flies along a path of markers and has no resting place
    // on the HUD.
    for (eng::GameObject* offer : {speedBoosterObject, incomeBoosterObject,
                                   completeTestBoosterObject, speedTestBoosterObject}) {
        if (!offer) {
            continue;
        }
        if (auto* anim = offer->GetComponent<eng::Animator>()) {
            // The animation is off while an offer rests or slides; BoosterAppear turns it on once
            // the offer has arrived.
            anim->SetEnabled(false);
        }
        // The first child's place is kept because the animation may leave it displaced;
        // BoosterReturn puts it back.
        const glm::vec3 face = offer->transform.ChildCount() > 0
                                   ? offer->transform.GetChild(0)->localPosition
                                   : glm::vec3(0.0f);
        const int limit = offer == speedBoosterObject          ? AdsDailyLimit::kSpeed
                          : offer == incomeBoosterObject       ? AdsDailyLimit::kIncome
                          : offer == completeTestBoosterObject ? AdsDailyLimit::kCompleteTest
                                                               : AdsDailyLimit::kSpeedTest;
        listRest.push_back(Rest{offer, PlaceOf(offer), face,
                                offer->GetComponentInChildren<BosterController>(true), limit,
                                textLeft[static_cast<size_t>(limit)]});
    }
    // The waiting clock starts ahead, so the first speed offer of a yard comes 5 s sooner than
    // later ones.
    timeSpeedBoosterWait = 5.0f;
    numBoosterIncomeActive = kIncomeTierShort;
    // The absence is measured here and charged by the first Update, which clears the flag so that
    // it counts once.
    resumeAway = SecondsAway();
    resumePending = true;
    timeInvestorWait = 15.0f;
    listPath.clear();
    for (eng::GameObject* marker : listPos) {
        // Empty markers are skipped, so the path can be shorter than listPos; ShowAngelInsvestor
        // checks that at least two points remain.
        if (marker) {
            listPath.push_back(marker->transform.Position());
        }
    }
}

bool AdsManager::OffersOpen() const {
    // Offers wait for the end of the tutorial; a scene without a DataManager has none to wait for.
    const DataManager* data = DataManager::Instance();
    return !data || data->state.numTutorialStep >= LessonStep::Finished;
}

int AdsManager::SecondsAway() const {
    const eng::Engine& engine = GetEngine();
    if (!engine.store || !engine.clock) {
        return 0;
    }
    return UnitConverter::Offline(engine.store->GetString("exittime"), *engine.clock);
}

// Returning can bring an unpause, a focus event or both, in either order. Whichever comes first
// clears the flag, so one absence is taken off the boost once, and a focus change without a pause
// takes nothing.
void AdsManager::OnApplicationPause(bool paused) {
    if (paused) {
        pausedSinceSave = true;  // the pause saves, so the absence runs from now
    } else if (pausedSinceSave) {
        pausedSinceSave = false;
        ResumeBoosterIncome(SecondsAway());
    }
}

void AdsManager::OnApplicationFocus(bool focused) {
    if (focused && pausedSinceSave) {
        pausedSinceSave = false;
        ResumeBoosterIncome(SecondsAway());
    }
}

// Restarts the saved income boost with the absence taken off: 900 s left and 600 s away leave 300
// s. If the time is used up or no tier is saved, the boost ends instead.
void AdsManager::ResumeBoosterIncome(int secondsAway) {
    const DataManager* data = DataManager::Instance();
    if (!data) {
        return;
    }
    // Both values are copied before ActivateBoosterIncome, which overwrites them in the state
    // through KeepBoosterIncome. A negative absence counts as 0, so it cannot lengthen the boost.
    const double left = static_cast<double>(data->state.boostIncomeLeft) - std::max(secondsAway, 0);
    const int minutes = data->state.boostIncomeMinutes;
    if (left <= 0.0 || minutes <= 0) {
        // Ends only what is there to end: a running boost, or leftover time in the state.
        // Otherwise koeffmoney is left alone.
        if (isBoosterIncomeActivated || data->state.boostIncomeLeft > 0.0f) {
            EndBoosterIncome();
        }
        return;
    }
    ActivateBoosterIncome(minutes);
    // The ladder stands where those tiers left it.
    isBoosterIncome5mActivated = minutes >= kIncomeTierMiddle;
    isBoosterIncome15mActivated = minutes >= kIncomeTierLong;
    // Never more than the tier gives, whatever the save says.
    timeIncomeActivated = std::min(left, timeIncomeActivated);
    // Activation has stored the tier's full time, so the shortened time is stored over it.
    KeepBoosterIncome();
    SetText(textTimeIncomeCount, CountdownText(static_cast<float>(timeIncomeActivated)));
}

// Mirrors the boost into the state, with zeros when none runs; a later resume reads those zeros as
// nothing to restart. It does not save by itself.
void AdsManager::KeepBoosterIncome() {
    if (DataManager* data = DataManager::Instance()) {
        data->state.boostIncomeLeft =
            isBoosterIncomeActivated ? static_cast<float>(timeIncomeActivated) : 0.0f;
        data->state.boostIncomeMinutes = isBoosterIncomeActivated ? grantedIncomeMinutes : 0;
    }
}

void AdsManager::Update() {
    const float dt = GetTime().deltaTime;
    // The resume goes first, so that the offers and countdowns of this frame already see the
    // boost.
    if (resumePending) {
        resumePending = false;
        ResumeBoosterIncome(resumeAway);
    }
    if (OffersOpen()) {
        // The speed and income offers take turns: while one is in view the other waits.
        if (!isSpeedAppear) {
            ShowBoosterIncome();
        }
        if (!isIncomeAppear) {
            ShowBoosterSpeed();
        }
        ShowAngelInsvestor();
    }
    // Outside the tutorial check, so a boost already running counts down whatever the offers do.
    StepCountdowns(dt);
    // The cap is counted in windows of play time laid end to end, not over the last stretch before
    // each use.
    timeCapBoosterCompleteTest += dt;
    if (timeCapBoosterCompleteTest > kCapWindow) {
        capBoosterCompleteTest = 0;
        timeCapBoosterCompleteTest = 0.0f;
    }
    UpdateRing(speedBoosterObject, isSpeedAppear, timeSpeedBoosterApeear);
    UpdateRing(incomeBoosterObject, isIncomeAppear, timeIncomeBoosterAppear);
    UpdateRing(completeTestBoosterObject, isCompleteTestAppear, timeBoosterCompleteTestAppear);
    UpdateRing(speedTestBoosterObject, isSpeedTestAppear, timeBoosterSpeedTestAppear);
}

// One step of an offer's cycle. In view, its stay is counted and it goes back when that is over;
// out of view, its wait is counted and due decides whether it comes. Returns true only in the
// frame it appears, so a caller can fill in its text then.
template <class Due>
bool AdsManager::StepOffer(eng::GameObject* offer, bool& shown, float& timeShown, float& timeWaited,
                           Due due) {
    const float dt = GetTime().deltaTime;
    if (shown) {
        timeShown += dt;
        if (timeShown > kOfferStay) {
            BoosterReturn(offer);
            timeShown = 0.0f;
            timeWaited = 0.0f;
            shown = false;
        }
        return false;
    }
    timeWaited += dt;
    // A refusal leaves the wait as it is, so an offer held back only by its daily limit appears in
    // the first frame due allows it.
    if (!due(timeWaited)) {
        return false;
    }
    BoosterAppear(offer);
    timeWaited = 0.0f;
    shown = true;
    return true;
}

void AdsManager::ShowBoosterSpeed() {
    // While the boost runs, the waiting clock stands still too.
    if (isBoosterSpeedActivated) {
        return;
    }
    StepOffer(speedBoosterObject, isSpeedAppear, timeSpeedBoosterApeear, timeSpeedBoosterWait,
              [this](float waited) {
                  return waited > kSpeedOfferWait && HasLeft(AdsDailyLimit::kSpeed);
              });
}

void AdsManager::ShowBoosterIncome() {
    if (isBoosterIncome60mActivated) {
        return;
    }
    // A fresh draw every frame: the wait ends somewhere between 5 and 10 s.
    auto due = [this](float waited) {
        return waited > static_cast<float>(GetRandom().Range(5, 10)) &&
               HasLeft(AdsDailyLimit::kIncome);
    };
    if (StepOffer(incomeBoosterObject, isIncomeAppear, timeIncomeBoosterAppear,
                  timeIncomeBoosterWait, due)) {
        // The tier climbs with what has been used: short first, then middle once the short flag is
        // set, then long once the middle one is.
        numBoosterIncomeActive = !isBoosterIncome5mActivated    ? kIncomeTierShort
                                 : !isBoosterIncome15mActivated ? kIncomeTierMiddle
                                                                : kIncomeTierLong;
        SetText(textIncomeTime, TierText(numBoosterIncomeActive));
    }
}

void AdsManager::ShowAngelInsvestor() {
    if (isInvestorAppear) {
        return;
    }
    timeInvestorWait += GetTime().deltaTime;
    if (timeInvestorWait <= kInvestorWait) {
        return;
    }
    // Reset before the daily limit is looked at, so with none left the store is asked once per
    // wait and not every frame.
    timeInvestorWait = 0.0f;
    if (!HasLeft(AdsDailyLimit::kInvestor)) {
        return;
    }
    isInvestorAppear = true;
    // The flight or the delayed call may finish after this component is gone, so the callback
    // holds it weakly.
    eng::WeakRef<AdsManager> self(this);
    auto done = [self] {
        if (AdsManager* ads = self.Get()) {
            ads->InvestorDisappear();
        }
    };
    // With nothing to fly, the same time is waited out, so that the flag still clears and the next
    // visit can come.
    if (!investorAdsObject || listPath.size() < 2) {
        Invoke("InvestorDisappear", kInvestorPathSeconds, done);
        return;
    }
    investorAdsObject->SetActive(true);
    investorAdsObject->transform.SetPosition(listPath.front());
    // The investor is placed on the first marker and the path holds the rest: of four markers,
    // three are flown to.
    std::vector<glm::vec3> ahead(listPath.begin() + 1, listPath.end());
    auto path = GetEngine().tweens.Path(investorAdsObject->transform, std::move(ahead),
                                        kInvestorPathSeconds, eng::PathType::CatmullRom, 10);
    path->SetLookAhead(0.0f);
    path->SetEase(eng::Ease::Linear);
    path->OnComplete(done);
}

void AdsManager::InvestorDisappear() {
    Show(investorAdsObject, false);
    isInvestorAppear = false;
}

void AdsManager::StepCountdowns(float dt) {
    if (isBoosterSpeedActivated) {
        timeSpeedActivated -= dt;
        if (timeSpeedActivated > 0.0f) {
            ShowCountdown(textTimeSpeedCount, timeSpeedActivated);
        } else {
            EndBoosterSpeed();
        }
    }
    if (isBoosterIncomeActivated) {
        timeIncomeActivated -= dt;
        if (timeIncomeActivated > 0.0) {
            ShowCountdown(textTimeIncomeCount, static_cast<float>(timeIncomeActivated));
            // The ladder steps back: the middle tier again in the last short tier's time, never
            // the long one twice running.
            const double shortSeconds = kIncomeTierShort * 60.0;
            if (timeIncomeActivated < shortSeconds) {
                isBoosterIncome15mActivated = false;
            }
            if (timeIncomeActivated > shortSeconds) {
                isBoosterIncome60mActivated = false;
            }
            // Refreshed on each step, so a save at any moment holds the time really left.
            KeepBoosterIncome();
        } else {
            EndBoosterIncome();
        }
    }
    if (isBoosterSpeedTestActivated) {
        timeSpeedTestActivated -= dt;
        if (timeSpeedTestActivated > 0.0f) {
            ShowCountdown(textTimeSpeedTestCount, timeSpeedTestActivated);
        } else {
            EndBoosterSpeedTest();
        }
    }
}

// Adding the frame time gives the value before this step, and the text is written only if the
// whole second differs. With a frame of 0.02 s, 61.01 was 61.03 and is skipped, while 60.99 was
// 61.01 and is written.
void AdsManager::ShowCountdown(eng::Text* text, float seconds) {
    // The text changes once a second; formatting it every frame of hours costs for nothing.
    if (text && static_cast<int>(std::floor(seconds)) !=
                    static_cast<int>(std::floor(seconds + GetTime().deltaTime))) {
        SetText(text, CountdownText(seconds));
    }
}

// Fractions are cut off and negatives read as 00:00. 125.7 s gives "02:05"; 3725 s is 62 minutes
// and 5 seconds, so "1:02:05".
std::string AdsManager::CountdownText(float seconds) {
    const float t = std::max(seconds, 0.0f);
    const int minutes = static_cast<int>(std::floor(t / 60.0f));
    const int rest = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
    if (minutes >= 60) {
        return fmt::format("{}:{:02}:{:02}", minutes / 60, minutes % 60, rest);
    }
    return fmt::format("{:02}:{:02}", minutes, rest);
}

// Only whole hours are shortened: 60 gives "1h", but 90 stays "90m".
std::string AdsManager::TierText(int minutes) {
    return minutes >= 60 && minutes % 60 == 0 ? fmt::format("{}h", minutes / 60)
                                              : fmt::format("{}m", minutes);
}

void AdsManager::SetTrails(bool on) {
    GameManager* game = GameManager::Instance();
    if (!game) {
        return;
    }
    for (eng::GameObject* worker : game->listWorker) {
        if (auto* controller = worker->GetComponent<WorkerController>();
            controller && controller->trail) {
            controller->trail->SetActive(on);
        }
    }
}

void AdsManager::UpdateAllZoneSpeeds() {
    if (GameManager* game = GameManager::Instance()) {
        for (int z = 0; z < GameManager::kZones; ++z) {
            game->UpgradeSpeedForZone(z);
        }
    }
}

// Using it again while it runs sets the time back to full and does not add to it.
void AdsManager::ActivateBoosterSpeed() {
    isSpeedAppear = false;
    isBoosterSpeedActivated = true;
    timeSpeedActivated = kSpeedBoosterSeconds;
    SetTrails(true);
    Show(timeSpeedActivatedObject, true);
    SetText(textTimeSpeedCount, CountdownText(timeSpeedActivated));
    if (GameManager* game = GameManager::Instance()) {
        // Must be set before UpdateAllZoneSpeeds, so that the pass over the zones works with the
        // new value. EndBoosterSpeed keeps the same order with 0.
        game->numSpeedBooster = 1.0f;
    }
    UpdateAllZoneSpeeds();
    BoosterReturn(speedBoosterObject);
}

void AdsManager::EndBoosterSpeed() {
    isBoosterSpeedActivated = false;
    SetTrails(false);
    if (GameManager* game = GameManager::Instance()) {
        game->numSpeedBooster = 0.0f;
    }
    Show(timeSpeedActivatedObject, false);
    UpdateAllZoneSpeeds();
}

// Any number other than the short or long tier is treated as the middle one, in the time given as
// well as in the tier remembered below.
void AdsManager::ActivateBoosterIncome(int minutes) {
    isBoosterIncomeActivated = true;
    Show(timeIncomeActivatedObject, true);
    if (minutes == kIncomeTierShort) {
        timeIncomeActivated = kIncomeTierShort * 60.0;
        isBoosterIncome5mActivated = true;
    } else if (minutes == kIncomeTierLong) {
        timeIncomeActivated = kIncomeTierLong * 60.0;
        isBoosterIncome60mActivated = true;
    } else {
        timeIncomeActivated = kIncomeTierMiddle * 60.0;
        isBoosterIncome15mActivated = true;
    }
    grantedIncomeMinutes =
        minutes == kIncomeTierShort || minutes == kIncomeTierLong ? minutes : kIncomeTierMiddle;
    // Comes after the flag, the time and the tier are set, since it copies all three.
    KeepBoosterIncome();
    SetText(textTimeIncomeCount, CountdownText(static_cast<float>(timeIncomeActivated)));
    isIncomeAppear = false;
    if (GameManager* game = GameManager::Instance()) {
        game->koeffmoney = 2.0f;
    }
    BoosterReturn(incomeBoosterObject);
}

// Clearing the tier flags brings the next offer back to the short tier. The active flag has to
// fall before KeepBoosterIncome, which then stores zeros.
void AdsManager::EndBoosterIncome() {
    isBoosterIncome5mActivated = false;
    isBoosterIncome15mActivated = false;
    isBoosterIncome60mActivated = false;
    isBoosterIncomeActivated = false;
    KeepBoosterIncome();
    if (GameManager* game = GameManager::Instance()) {
        game->koeffmoney = 1.0f;
    }
    Show(timeIncomeActivatedObject, false);
}

// Without the sale callback, or with no ship on test, the reference is empty, and the completion
// later does nothing to a ship.
eng::WeakRef<eng::GameObject> AdsManager::ShipUnderTest() const {
    return eng::WeakRef<eng::GameObject>(sale.shipUnderTest ? sale.shipUnderTest() : nullptr);
}

// The offer leaves at once, while the test ends a moment later in the coroutine.
void AdsManager::ActivateBoosterCompleteShipTest(eng::WeakRef<eng::GameObject> ship) {
    BoosterReturn(completeTestBoosterObject);
    isCompleteTestAppear = false;
    StartCoroutine(CoWaitActivateBoosterCompleteShipTest(std::move(ship)));
}

// The ship is taken by value, so the coroutine keeps its own copy across the wait, and weakly,
// because the ship may be gone when the wait is over.
eng::Routine AdsManager::CoWaitActivateBoosterCompleteShipTest(eng::WeakRef<eng::GameObject> ship) {
    co_await eng::WaitForSeconds{kCompleteTestDelay};
    // The use counts toward the cap even if the test has ended by itself in the meantime.
    capBoosterCompleteTest += 1;
    timeBoosterCompleteTestWait = 0.0f;
    isCompleteTestAppear = false;
    // Only the test the player paid to end, and only while it runs: never a second sale.
    eng::GameObject* target = ship.Get();
    if (target && sale.isTesting && sale.isTesting(target) && sale.completeTest) {
        sale.completeTest(target);
    }
}

void AdsManager::ActivateBoosterSpeedTest() {
    isBoosterSpeedTestActivated = true;
    isSpeedTestAppear = false;
    Show(timeSpeedTestActivatedObject, true);
    timeSpeedTestActivated = kSpeedTestSeconds;
    SetText(textTimeSpeedTestCount, CountdownText(timeSpeedTestActivated));
    if (sale.setTestSpeedBooster) {
        // 2 while the boost runs; EndBoosterSpeedTest sets it back to 1.
        sale.setTestSpeedBooster(2.0f);
    }
    BoosterReturn(speedTestBoosterObject);
}

void AdsManager::EndBoosterSpeedTest() {
    isBoosterSpeedTestActivated = false;
    Show(timeSpeedTestActivatedObject, false);
    if (sale.setTestSpeedBooster) {
        sale.setTestSpeedBooster(1.0f);
    }
    // The next offer needs 910 s of waiting ships.
    timeBoosterSpeedTestWait = kSpeedTestRest;
}

void AdsManager::StepTestOffers(bool shipUnderTest) {
    // The offer to complete a test needs a ship on test and room under the cap; the speed offer is
    // stepped either way.
    if (shipUnderTest && capBoosterCompleteTest < kCompleteTestCap) {
        ShowBoosterCompleteTest();
    }
    ShowBoosterX2SpeedTest();
}

void AdsManager::ShowBoosterCompleteTest() {
    const long long frame = GetTime().frameCount;
    // Steps at most once a frame. Two calls in a frame of 16 ms would otherwise count 32 ms, and
    // the offer would come and go twice as fast.
    if (!OffersOpen() || frame == frameCompleteTestStepped) {
        return;
    }
    frameCompleteTestStepped = frame;
    StepOffer(completeTestBoosterObject, isCompleteTestAppear, timeBoosterCompleteTestAppear,
              timeBoosterCompleteTestWait, [this](float waited) {
                  return waited > kCompleteTestWait && HasLeft(AdsDailyLimit::kCompleteTest);
              });
}

void AdsManager::ShowBoosterX2SpeedTest() {
    const long long frame = GetTime().frameCount;
    if (!OffersOpen() || frame == frameSpeedTestStepped) {
        return;
    }
    frameSpeedTestStepped = frame;
    const float dt = GetTime().deltaTime;
    // Unlike in StepOffer, the wait also grows while the boost runs or the offer is in view; the
    // return below sets it to zero again.
    timeBoosterSpeedTestWait += dt;
    if (isBoosterSpeedTestActivated) {
        return;
    }
    if (isSpeedTestAppear) {
        timeBoosterSpeedTestAppear += dt;
        if (timeBoosterSpeedTestAppear > kOfferStay) {
            BoosterReturn(speedTestBoosterObject);
            isSpeedTestAppear = false;
            timeBoosterSpeedTestAppear = 0.0f;
            timeBoosterSpeedTestWait = 0.0f;
        }
    } else if (timeBoosterSpeedTestWait > kSpeedTestWait && HasLeft(AdsDailyLimit::kSpeedTest)) {
        BoosterAppear(speedTestBoosterObject);
        timeBoosterSpeedTestWait = 0.0f;
        isSpeedTestAppear = true;
    }
}

// Gives null for an offer Start did not record. The pointer leads into listRest and holds until
// that list is filled again.
const AdsManager::Rest* AdsManager::FindRest(const eng::GameObject* offer) const {
    for (const Rest& rest : listRest) {
        if (rest.offer == offer) {
            return &rest;
        }
    }
    return nullptr;
}

bool AdsManager::HasLeft(int offer) const {
    return AdsDailyLimit::Left(GetEngine(), static_cast<AdsDailyLimit::Offer>(offer)) > 0;
}

void AdsManager::BoosterAppear(eng::GameObject* goBooster) {
    const Rest* rest = goBooster ? FindRest(goBooster) : nullptr;
    if (!rest) {
        return;
    }
    // Written as the offer comes in, so the number matches the day's count at that moment.
    if (rest->left) {
        rest->left->text = fmt::format(
            "{} left",
            AdsDailyLimit::Left(GetEngine(), static_cast<AdsDailyLimit::Offer>(rest->limit)));
    }
    // Measured from the resting place, not from where the offer is now, so repeated appearances do
    // not drift along the HUD.
    const glm::vec2 inView = rest->position + glm::vec2(kSlideDistance, 0.0f);
    eng::WeakRef<eng::GameObject> offer(goBooster);
    SlideTo(GetEngine(), goBooster, inView, kSlideSeconds)->OnComplete([offer] {
        if (eng::GameObject* o = offer.Get()) {
            if (auto* anim = o->GetComponent<eng::Animator>()) {
                anim->SetEnabled(true);
            }
        }
    });
}

void AdsManager::BoosterReturn(eng::GameObject* goBooster) {
    const Rest* rest = goBooster ? FindRest(goBooster) : nullptr;
    if (!rest) {
        return;
    }
    if (auto* anim = goBooster->GetComponent<eng::Animator>()) {
        // Switched off before the child is put back, or the animation could move it again.
        anim->SetEnabled(false);
    }
    if (goBooster->transform.ChildCount() > 0) {
        goBooster->transform.GetChild(0)->localPosition = rest->face;
    }
    // Back to where it rests, however far it had come: an offer never leaves the HUD for good.
    SlideTo(GetEngine(), goBooster, rest->position, kSlideSeconds);
}

void AdsManager::UpdateRing(eng::GameObject* offer, bool inView, float timeInView) {
    const Rest* rest = offer ? FindRest(offer) : nullptr;
    if (rest && rest->ring) {
        // The ring shows what remains of the stay, and is full while the offer is out of view.
        rest->ring->SetTimeLeft(inView ? kOfferStay - timeInView : kOfferStay);
    }
}

}  // namespace qf
