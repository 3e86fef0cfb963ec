#include "game/ads/InvestorController.hpp"

#include "engine/core/Time.hpp"
#include "engine/ui/UiTree.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/ads/PopupAds.hpp"

namespace qf {

namespace {
// A press of exactly 12 frames of 1/60 s is not shorter than 0.2 s.
constexpr float kPressSlack = 1e-4f;
}  // namespace

void InvestorController::Update() {
    if (isClick) {
        timeClick += GetTime().deltaTime;
    }
}

void InvestorController::OnMouseDown() {
    isClick = true;
    timeClick = 0.0f;
}

void InvestorController::OnMouseUp() {
    isClick = false;
}

void InvestorController::OnMouseUpAsButton() {
    PopupAds* popup = PopupAds::Instance();
    const AdsManager* ads = AdsManager::Instance();
    if (!popup || (ads && !ads->OffersOpen()) || timeClick + kPressSlack >= kTapSeconds ||
        eng::UiTree::IsPointerOverUI(GetEngine())) {
        return;
    }
    popup->OnClickAdsInvestor();
}

}  // namespace qf
