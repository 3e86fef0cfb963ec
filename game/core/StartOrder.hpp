#pragma once

namespace qf {

// The yard's start-up order as component execution orders: lower values start (and update)
// first. A yard builder sets these on the managers it creates; nothing relies on creation order.
struct StartOrder {
    // The saved state counts play time before anything else updates.
    static constexpr int kDataManager = -700;
    // Popups and controllers that set their singletons when they start and that later steps call
    // (PopupUpgrade, TruckController, PopupAds, the zone trucks).
    static constexpr int kPopups = -600;
    // Pools, first state load, upgrade list.
    static constexpr int kGameUIManager = -500;
    // Second state load, offline income, zone set-up.
    static constexpr int kGameManager = -400;
    // Workshops and the captains of the map.
    static constexpr int kOperatorManager = -300;
    // Restores the ships of the sale yard and reads the sale-yard captain.
    static constexpr int kSaleManager = -200;
    // Everything else reads the loaded state when it starts.
    static constexpr int kRest = 0;
};
}  // namespace qf
