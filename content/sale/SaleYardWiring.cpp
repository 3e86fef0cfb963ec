/*
 * Fills the callbacks through which the construction side, the sale yard and the test offers reach
 * each other. The yard and the AdsManager are held by weak references, so a callback that outlives
 * them does nothing or answers null. Wiring again replaces the callbacks set before.
 */
#include "content/sale/SaleYardWiring.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/sale/SaleManager.hpp"
#include "game/sale/ShipComController.hpp"
#include "game/yard/GameManager.hpp"

namespace qf {

namespace {

// Gives the ship's controller only while the ship is under test and unsold; a null ship or one
// without the component gives null.
ShipComController* TestedShip(eng::GameObject* ship) {
    auto* c = ship ? ship->GetComponent<ShipComController>() : nullptr;
    return c && c->isTest && !c->IsSold() ? c : nullptr;
}

}  // namespace

void SaleYardWiring::Wire(eng::Engine& engine, GameManager* game, SaleManager* sale) {
    const eng::WeakRef<SaleManager> saleYard(sale);
    if (game) {
        game->hooks.shipLaunched = [saleYard](int zone) {
            if (SaleManager* yard = saleYard.Get()) {
                yard->InitShipCompleted(zone);
            }
        };
        game->hooks.shipReady = [saleYard](int) {
            if (SaleManager* yard = saleYard.Get()) {
                yard->numParking += 1;
            }
        };
    }
    eng::GameObject* holder = engine.Find("AdsManager");
    AdsManager* ads = holder ? holder->GetComponent<AdsManager>() : nullptr;
    // The construction hooks are already set here, so without an AdsManager only the offers stay
    // unconnected.
    if (!sale || !ads) {
        return;
    }
    const eng::WeakRef<AdsManager> adsRef(ads);
    sale->stepWaitingOffers = [adsRef, saleYard] {
        AdsManager* offers = adsRef.Get();
        const SaleManager* yard = saleYard.Get();
        if (offers && yard) {
            offers->StepTestOffers(!yard->isCompleteTest);
        }
    };
    ads->sale.shipUnderTest = [saleYard]() -> eng::GameObject* {
        const SaleManager* yard = saleYard.Get();
        ShipComController* ship = yard ? yard->currentShipComplete.Get() : nullptr;
        return ship && TestedShip(ship->gameObject) ? ship->gameObject : nullptr;
    };
    ads->sale.isTesting = [](eng::GameObject* ship) { return TestedShip(ship) != nullptr; };
    ads->sale.completeTest = [](eng::GameObject* ship) {
        if (ShipComController* tested = TestedShip(ship)) {
            tested->GoSail(0);
        }
    };
    ads->sale.setTestSpeedBooster = [saleYard](float factor) {
        if (SaleManager* yard = saleYard.Get()) {
            // UpgradeSpeedTest takes no argument, so the factor is stored before the call.
            yard->numSpeedBooster = factor;
            yard->UpgradeSpeedTest();
        }
    };
}

}  // namespace qf
