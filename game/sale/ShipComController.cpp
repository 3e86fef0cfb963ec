/*
 * Drives a completed ship from launch to sail-away as a chain of routines. CoWaitShipGo brings it
 * to its zone's waiting point, where Update holds it until the test place is free and its turn has
 * come. CoWaitShipSale then takes it through the gate to the test place, SetProgressBar runs the
 * test, and CoWaitGoSail brings the customer, collects the money and sends the ship out to sea.
 * The saved state is updated along the way, and a resumed test enters the chain at SetProgressBar.
 * The flags isStop, isTest and saleStarted tell Update which stage the ship is in.
 */
#include "game/sale/ShipComController.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/PathTween.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/tween/WaitForTween.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Text.hpp"
#include "game/camera/MomentCamera.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/core/PathLength.hpp"
#include "game/core/YardHud.hpp"
#include "game/sale/SaleManager.hpp"
#include "game/sale/SalePriceFlight.hpp"
#include "game/sale/WorldBar.hpp"
#include "game/settings/SoundManager.hpp"
#include "game/yard/YardSummary.hpp"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace qf {

namespace {

constexpr float kSaleStartWait = 1.0f;
constexpr float kSinkSeconds = 2.0f;
constexpr float kSinkWait = 1.5f;
constexpr float kGateWait = 1.5f;
constexpr float kThroughGateExtra = 1.0f;
constexpr float kAfterGateWait = 1.0f;
constexpr float kTalkSeconds = 2.0f;
constexpr float kSailLookAhead = 0.1f;
constexpr float kTurnSeconds = 1.5f;
constexpr float kTurnSlack = 0.01f;
constexpr float kCoinScale = 2.0f;

int CurrentMap() {
    const LoadingManager* loading = LoadingManager::Instance();
    return loading ? loading->currentMap : 0;
}

// A missing scene object counts as the world origin, so a route with an unset point still runs but
// leads there.
glm::vec3 At(const eng::GameObject* object) {
    return object ? object->transform.Position() : glm::vec3(0.0f);
}

template <class List>
eng::GameObject* Entry(const List& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)]
                                                               : nullptr;
}

void Play(eng::Animator* anim, const char* state) {
    if (anim && anim->HasState(state)) {
        anim->Play(state);
    }
}

// A linear run of a bar's fill to `to` over `seconds`, bound to the bar. Made outside the
// routines: lambdas built inside a routine's frame trip one of our compilers.
std::shared_ptr<eng::Tween> FillTween(eng::TweenManager& tweens, WorldBar& bar, float to,
                                      float seconds) {
    // The tween's callbacks may outlive the bar, so they hold a weak reference. The run starts
    // from the bar's current fill, so callers set that first.
    eng::WeakRef<WorldBar> alive(&bar);
    auto fill = tweens.To<float>([alive] { return alive ? alive->FillAmount() : 0.0f; },
                                 [alive](const float& f) {
                                     if (alive) {
                                         alive->SetFillAmount(f);
                                     }
                                 },
                                 to, seconds);
    fill->SetTarget(bar).SetEase(eng::Ease::Linear);
    return fill;
}

}  // namespace

// Compares x alone. From x 5 to x 20 the yaw is 90, from 20 to 5 it is -90, and within 0.01 it is
// 0, which the caller reads as no turn.
float ShipComController::ChannelYaw(glm::vec3 waiting, glm::vec3 testPlace) {
    if (std::abs(testPlace.x - waiting.x) <= kTurnSlack) {
        return 0.0f;
    }
    return testPlace.x > waiting.x ? 90.0f : -90.0f;
}

// Distance 30 at speed 5 takes 6 seconds. A speed of zero or less gives 0, so moves are instant
// instead of dividing by zero.
float ShipComController::GetTimeTransport2Point(glm::vec3 start, glm::vec3 des) const {
    return speed > 0.0f ? glm::distance(start, des) / speed : 0.0f;
}

float ShipComController::GetDistancePath(const std::vector<glm::vec3>& listPos) {
    return PathLength::Of(listPos);
}

float ShipComController::GetTimeTransport(const std::vector<glm::vec3>& listPos) const {
    return speed > 0.0f ? GetDistancePath(listPos) / speed : 0.0f;
}

float ShipComController::ConstantTestingTime() const {
    const SaleManager* sale = saleManager.Get();
    return sale ? sale->TestingTime() : 0.0f;
}

// The bar's fill is the one record of how far the test has come; Update derives the saved
// remaining time from it.
float ShipComController::TestProgress() const {
    return progressBar ? progressBar->FillAmount() : 0.0f;
}

void ShipComController::ShowChild(int index, bool shown) {
    if (index < transform->ChildCount()) {
        transform->GetChild(index)->gameObject->SetActive(shown);
    }
}

void ShipComController::Start() {
    // A test resumed after loading began before this step and keeps its visual.
    if (!isTest) {
        ShowChild(kChildTest, false);
    }
}

void ShipComController::SetShipGo(int fromZone) {
    if (progressObject) {
        progressObject->SetActive(false);
    }
    StartCoroutine(CoWaitShipGo(fromZone));
}

// Resumes a test with the saved remaining time, skipping the way to the test place. Without data
// the time is 0 and the sale follows at once.
void ShipComController::SetProgressSale(int numParking) {
    const DataManager* data = dataManager.Get();
    StartCoroutine(SetProgressBar(numParking, data ? data->state.currentSaleTime : 0.0f));
}

void ShipComController::GoSail(int numParking) {
    // An early sale and the end of SetProgressBar can both arrive here. The first one wins, so the
    // ship is sold and paid for once.
    if (saleStarted) {
        return;
    }
    saleStarted = true;
    StartCoroutine(CoWaitGoSail(numParking));
}

eng::Routine ShipComController::CoWaitShipGo(int fromZone) {
    const SaleManager* sale = saleManager.Get();
    GetLog().Write("ship go");
    gameObject->SetActive(true);
    if (MomentCamera* moments = MomentCamera::Instance()) {
        moments->OnLaunch(*gameObject);
    }
    if (sale && fromZone >= 0 && fromZone < SaleManager::kZones) {
        const glm::vec3 target = At(sale->listPosFirstZone[static_cast<size_t>(fromZone)]);
        const float d = GetTimeTransport2Point(transform->Position(), target);
        GetEngine().tweens.Move(*transform, target, d)->SetEase(eng::Ease::Linear);
        // The wait equals the length of the move, so the ship has arrived before it counts as
        // stopped.
        co_await eng::WaitForSeconds{d};
    }
    ShowChild(kChildLaunch, false);
    GetLog().Write("stop");
    isStop = true;
    if (SaleManager* yard = saleManager.Get()) {
        yard->TakeWaitTurn(*this);
    }
}

void ShipComController::Update() {
    DataManager* data = dataManager.Get();
    SaleManager* sale = saleManager.Get();
    if (!data || !sale) {
        return;
    }
    if (isTest) {
        // Once the sale has begun nothing is left to test, whatever the bar shows.
        data->state.currentSaleTime =
            saleStarted ? 0.0f : (1.0f - TestProgress()) * ConstantTestingTime();
    }
    if (!isStop) {
        return;
    }
    if (data->state.isParkingAvailable != 1) {
        return;  // the test place is taken; the sale yard steps its offers meanwhile
    }
    if (sale->NextWaiting() != this) {
        return;  // a ship that came to its waiting point earlier goes first
    }
    GetLog().Write("test ship");
    // Zones of all maps share one list, three to a map: map 2, zone 1 is entry 7. The turn is
    // cleared because the ship gives it up by leaving.
    const auto g = static_cast<size_t>(CurrentMap() * SaleManager::kZones + zone);
    if (g < data->state.listWaitTurn.size()) {
        data->state.listWaitTurn[g] = 0;
    }
    // Stays 0 until CoWaitShipSale has the ship through the gate and frees the zone.
    data->state.isSaleShipLeftZone = 0;
    StartCoroutine(CoWaitShipSale(zone));
    // Taken in the same step as the check above, so another ship's Update finds the place
    // occupied. Clearing isStop keeps this ship from starting its sale again next frame.
    data->state.isParkingAvailable = 0;
    isStop = false;
    sale->listShipCompleteWait[static_cast<size_t>(zone)] = false;
}

eng::Routine ShipComController::CoWaitShipSale(int fromZone) {
    constexpr int p = 0;
    SaleManager* sale = saleManager.Get();
    DataManager* data = dataManager.Get();
    if (!sale || !data || fromZone < 0 || fromZone >= SaleManager::kZones) {
        co_return;
    }
    const auto z = static_cast<size_t>(fromZone);
    eng::TweenManager& tweens = GetEngine().tweens;
    GetLog().Write("ship test");
    isStop = false;
    data->state.currentSaleZone = fromZone;
    // A save from here on restores this ship at the test place with its whole test ahead.
    data->state.currentSaleTime = ConstantTestingTime();
    // Runs alongside this routine; the steps below do not wait for the barrier's bar.
    StartCoroutine(CoWaitBarrierProgress(fromZone, kBarrierSeconds));
    co_await eng::WaitForSeconds{kSaleStartWait};

    const glm::vec3 waiting = At(sale->listPosFirstZone[z]);
    tweens.Move(*transform, waiting - glm::vec3(0.0f, kShipSink, 0.0f), kSinkSeconds)
        ->SetEase(eng::Ease::Linear);
    eng::GameObject* platform = sale->listLaunchShipObject[z];
    if (platform) {
        tweens
            .Move(platform->transform,
                  platform->transform.Position() - glm::vec3(0.0f, kPlatformSink, 0.0f),
                  kSinkSeconds)
            ->SetEase(eng::Ease::Linear);
    }
    // Half a second shorter than the sinking, so the gate starts to open while the ship is still
    // going down. The gate wait that follows outlasts the rest.
    co_await eng::WaitForSeconds{kSinkWait};

    Play(sale->listGateAnim[z], "up");
    co_await eng::WaitForSeconds{kGateWait};

    const glm::vec3 parking = At(Entry(sale->listPosParking, p));
    const glm::vec3 ship = transform->Position();
    // The first leg changes z alone, straight through the gate at the sunken height, and the
    // second changes x alone. From (10, -1, 0) to a test place at (40, 0, 25) the ship passes (10,
    // -1, 25) and ends at (40, -1, 25).
    const glm::vec3 t1{ship.x, ship.y, parking.z};
    const float d1 = GetTimeTransport2Point(ship, t1);
    tweens.Move(*transform, t1, d1)->SetEase(eng::Ease::Linear);
    co_await eng::WaitForSeconds{d1 + kThroughGateExtra};

    Play(sale->listGateAnim[z], "down");
    // Raises the platform by the same amount it sank. The sinking ended long before, so adding to
    // the current position restores its old height.
    if (platform) {
        tweens
            .Move(platform->transform,
                  platform->transform.Position() + glm::vec3(0.0f, kPlatformSink, 0.0f),
                  kSinkSeconds)
            ->SetEase(eng::Ease::Linear);
    }
    // The push boat becomes a child of the ship here and is hidden by its child index on arrival.
    sale->InitPushShip(gameObject);
    co_await eng::WaitForSeconds{kAfterGateWait};

    const int g = CurrentMap() * SaleManager::kZones + fromZone;
    if (g >= 0 && g < static_cast<int>(data->state.listZoneIsAvailable.size())) {
        // The ship is clear of the gate, so its zone opens again while the ship still has the
        // second leg ahead.
        data->state.listZoneIsAvailable[static_cast<size_t>(g)] = 1;
    }
    // In the same step: from here a held zone is held by the zone's next ship.
    data->state.isSaleShipLeftZone = 1;
    const glm::vec3 here = transform->Position();
    const glm::vec3 t2{parking.x, here.y, parking.z};
    const float d2 = GetTimeTransport2Point(here, t2);
    // The ship turns its bow along the channel as its push boat brings it there.
    if (const float yaw = ChannelYaw(here, t2); yaw != 0.0f) {
        // Capped by the travel time so that the turn never outlasts a short second leg.
        tweens.Rotate(*transform, {0.0f, yaw, 0.0f}, std::min(kTurnSeconds, d2))
            ->SetEase(eng::Ease::InOutSine);
    }
    tweens.Move(*transform, t2, d2)->SetEase(eng::Ease::Linear);
    co_await eng::WaitForSeconds{d2};

    ShowChild(kChildPushBoat, false);
    StartCoroutine(SetProgressBar(p, ConstantTestingTime()));
}

eng::Routine ShipComController::CoWaitBarrierProgress(int fromZone, float delay) {
    const SaleManager* sale = saleManager.Get();
    if (!sale || fromZone < 0 || fromZone >= SaleManager::kZones) {
        co_return;
    }
    WorldBar* bar = sale->listBarrierProgress[static_cast<size_t>(fromZone)];
    if (!bar) {
        co_return;
    }
    // The bar's parent, if it has one, is shown and hidden, so that whatever surrounds the fill
    // goes with it.
    eng::GameObject* display =
        bar->transform->Parent() ? bar->transform->Parent()->gameObject : bar->gameObject;
    display->SetActive(true);
    bar->SetFillAmount(0.0f);
    FillTween(GetEngine().tweens, *bar, 1.0f, delay);
    co_await eng::WaitForSeconds{delay};
    display->SetActive(false);
}

eng::Routine ShipComController::SetProgressBar(int numParking, float timeToTest) {
    SaleManager* sale = saleManager.Get();
    if (!sale) {
        co_return;
    }
    const float total = ConstantTestingTime();
    // Marks this ship as the one under test, which the complete-test offer sells.
    sale->currentShipComplete = eng::WeakRef<ShipComController>(this);
    sale->isCompleteTest = false;
    isTest = true;
    if (MomentCamera* moments = MomentCamera::Instance()) {
        moments->OnTest(*gameObject);
    }

    sale->InitTester(numParking);
    // The newest entry is taken as this ship's tester, so nothing may add another between these
    // two lines. CoWaitGoSail removes it later.
    tester = sale->listTester.empty() ? nullptr : sale->listTester.back();
    if (eng::GameObject* effect = Entry(sale->listTestShipEffect, numParking)) {
        effect->SetActive(true);
    }
    ShowChild(kChildTest, true);
    if (progressObject) {
        progressObject->SetActive(true);
    }

    // A saved time longer than the present test is cut to the full length. With 60 seconds in all
    // and 45 left, the bar starts at 0.25 and runs to full in 45 nominal seconds.
    const float left = std::clamp(timeToTest, 0.0f, std::max(total, 0.0f));
    if (progressBar) {
        progressBar->SetFillAmount(total > 0.0f ? (total - left) / total : 1.0f);
    }
    GetLog().Write(fmt::format("test time {}", timeToTest));
    if (left > 0.0f && progressBar) {
        testTween = FillTween(GetEngine().tweens, *progressBar, 1.0f, left);
        // Listed before UpgradeSpeedTest, which works on the running test and would otherwise miss
        // this tween.
        sale->listTestShipTweener.push_back(testTween);
        sale->UpgradeSpeedTest();
        co_await eng::WaitForTween(testTween);
    } else {
        sale->UpgradeSpeedTest();
    }
    auto& running = sale->listTestShipTweener;
    // After an early sale the tween is already off the list and testTween is empty, so this step
    // then has nothing to clear.
    running.erase(std::remove(running.begin(), running.end(), testTween), running.end());
    testTween.reset();
    GoSail(numParking);
}

eng::Routine ShipComController::CoWaitGoSail(int numParking) {
    SaleManager* sale = saleManager.Get();
    DataManager* data = dataManager.Get();
    if (!sale || !data) {
        co_return;
    }
    sale->isCompleteTest = true;
    // Sold before its bar was full (the complete-test offer): the test ends here.
    if (testTween) {
        auto& running = sale->listTestShipTweener;
        running.erase(std::remove(running.begin(), running.end(), testTween), running.end());
        testTween->Kill();
        testTween.reset();
    }
    if (progressObject) {
        progressObject->SetActive(false);
    }
    ShowChild(kChildTest, false);
    if (eng::GameObject* effect = Entry(sale->listTestShipEffect, numParking)) {
        effect->SetActive(false);
    }
    sale->InitCustomer(numParking);
    if (MomentCamera* moments = MomentCamera::Instance()) {
        moments->OnBuyer(*gameObject);
    }
    // The walk is timed at this ship's own speed, from the customers' starting point to the stop
    // for this place: entries 0 and 1 for test place 0.
    const float walk = GetTimeTransport2Point(At(Entry(sale->listCustomerPathPos, 0)),
                                              At(Entry(sale->listCustomerPathPos, numParking + 1)));
    co_await eng::WaitForSeconds{walk};
    co_await eng::WaitForSeconds{kTalkSeconds};

    if (tester) {
        auto& testers = sale->listTester;
        testers.erase(std::remove(testers.begin(), testers.end(), tester), testers.end());
        GetEngine().Destroy(tester);
        tester = nullptr;
    }
    // Must come before the place is freed: while it is set, Update writes 0 as the remaining time
    // and would overwrite the value of the next ship's test.
    isTest = false;
    listSailPath.clear();
    const glm::vec3 ship = transform->Position();
    listSailPath.push_back(ship);
    for (const eng::GameObject* point : sale->listPosSail) {
        const glm::vec3 p = At(point);
        // Takes x and z from the route but keeps the ship's own height, so it does not rise or dip
        // between points.
        listSailPath.push_back({p.x, ship.y, p.z});
    }
    auto path = GetEngine().tweens.Path(*transform, listSailPath, GetTimeTransport(listSailPath),
                                        eng::PathType::Linear, 10);
    path->SetLookAhead(kSailLookAhead);
    path->SetEase(eng::Ease::Linear);
    // Payment comes as the ship sets off, not when it is gone. No wait separates it from the flag,
    // the count and the freed place, so no frame sees the ship paid for but still holding the
    // place.
    InitMoney(gameObject);
    paid = true;
    sale->numParking -= 1;
    // Lets the next waiting ship start in its own Update while this one is still sailing out.
    data->state.isParkingAvailable = 1;
    if (YardSummary* summary = YardSummary::Instance()) {
        summary->shipsSold += 1;
    }
    co_await eng::WaitForTween(path);
    // The ship destroys itself, so this has to stay the last step.
    GetEngine().Destroy(gameObject);
}

void ShipComController::InitMoney(eng::GameObject* target) {
    const SaleManager* sale = saleManager.Get();
    if (YardHud* ui = hud.Get(); sale && ui) {
        if (SalePriceFlight* flight = SalePriceFlight::Instance(); flight && target) {
            // The price flies big into the counter instead of the small coin of a part.
            flight->Fly(target->transform.Position(), sale->SalePrice());
            // The flight is just for show, so the money is added here. The other branch hands the
            // amount to PayWithCoin instead; doing both would pay twice.
            ui->AddMoney(sale->SalePrice());
        } else {
            ui->PayWithCoin(target, sale->SalePrice(), kCoinScale, false);
        }
        if (MomentCamera* moments = MomentCamera::Instance(); moments && target) {
            moments->OnSold(*target);
        }
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlaySale();
        }
    }
}

}  // namespace qf
