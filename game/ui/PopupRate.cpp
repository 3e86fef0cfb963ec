/*
 * Sends the player to the store link held by the ad settings, or writes a log line when there is
 * none to open.
 */
#include "game/ui/PopupRate.hpp"

#include "engine/ads/AdSettings.hpp"
#include "engine/core/Engine.hpp"
#include "game/ads/AdWrapper.hpp"

namespace qf {

std::string PopupRate::StoreUrl() const {
    const AdWrapper* ads = AdWrapper::Instance();
    // Without an AdWrapper the link is the default one of AdSettings.
    const std::string url = ads ? ads->Settings().storeUrl : eng::AdSettings{}.storeUrl;
    return eng::AdSettings::IsSafeStoreUrl(url) ? url : std::string();
}

void PopupRate::OnClickRate() {
    const std::string url = StoreUrl();
    if (url.empty()) {
        GetLog().Write("Rate: no store page in the settings");
        return;
    }
    GetEngine().OpenUrl(url);
}

}  // namespace qf
