#pragma once
#include <glm/vec3.hpp>

#include <vector>

namespace eng {
class Engine;
class GameObject;
class Transform;
}  // namespace eng

namespace qf {
class AdsManager;
class GameUIManager;
class PopupAds;
}  // namespace qf

namespace content {

struct HudWorld;

// The advertisement offers on the HUD and in the yard: the four offer buttons that slide in
// from the left edge with their countdown rings, the three countdown panels of running
// boosters, the ads popup with its five panels, and the investor with the path he walks.
class AdsHudBuilder {
public:
    // Offer buttons rest this far left of the screen and slide this far in.
    static constexpr float kOfferSize = 230.0f;
    static constexpr float kOfferRestX = -260.0f;

    // The scheduler with the offer buttons and countdowns (under the popups), and the
    // investor walking in front of the first zone's workshop.
    static qf::AdsManager* BuildOffers(eng::Engine& engine, eng::Transform* canvas,
                                       const HudWorld& world);
    // The ads popup with its panels and handlers; its root becomes the HUD's popupAds.
    static qf::PopupAds* BuildPopup(eng::Engine& engine, eng::Transform* canvas,
                                    qf::GameUIManager* ui);
    // The investor's path markers' positions: across the front of a workshop.
    static std::vector<glm::vec3> InvestorPath(const glm::vec3& workshop);
};

}  // namespace content
