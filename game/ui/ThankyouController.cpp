/*
 * Requests an interstitial if an AdWrapper exists, then quits from a coroutine that runs on a
 * timer of its own.
 */
#include "game/ui/ThankyouController.hpp"

#include "engine/core/Engine.hpp"
#include "game/ads/AdWrapper.hpp"

namespace qf {

void ThankyouController::Start() {
    if (AdWrapper* ads = AdWrapper::Instance()) {
        ads->InterstitialAdPlz();
    }
    StartCoroutine(QuitGame(kQuitSeconds));
}

eng::Routine ThankyouController::QuitGame(float seconds) {
    co_await eng::WaitForSeconds{seconds};
    GetEngine().Quit();
}

}  // namespace qf
