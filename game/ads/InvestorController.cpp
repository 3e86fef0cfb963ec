/*
 * A release opens the investor panel only after a short press off the HUD, with offers open;
 * without an AdsManager the offers check is skipped.
 */
#include "game/ads/InvestorController.hpp"

#include "engine/core/Time.hpp"
#include "engine/ui/UiTree.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/ads/PopupAds.hpp"

namespace qf {

void InvestorController::OnMouseUpAsButton() {
    PopupAds* popup = PopupAds::Instance();
    const AdsManager* ads = AdsManager::Instance();
    if (!popup || (ads && !ads->OffersOpen()) || !ShortPress(kTapSeconds) ||
        eng::UiTree::IsPointerOverUI(GetEngine())) {
        return;
    }
    popup->OnClickAdsInvestor();
}

}  // namespace qf
