#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "game/core/YardHud.hpp"

#include <glm/vec2.hpp>

namespace eng {
class GameObject;
}

namespace qf {

class CameraHandler;

// Brings the big moments to a player who leaves the screen alone: the camera follows a launched
// ship to the sale yard, watches its test begin and comes back to where the player left it; when
// the same ship's buyer walks up it goes again for the sale. Any touch hands the camera to the
// player where it is; a popup or the lesson sends it home at once. A zone just opened is shown
// the same way once its popup has closed: a short glide there, a look, and back.
class MomentCamera : public eng::Component {
public:
    // The yard's HUD, handed by the builder; null once it is gone.
    eng::WeakRef<YardHud> hud;

    static MomentCamera* Instance() { return instance.Get(); }

    // Off for a bot whose taps aim at a yard held still (no ship followed, no zone shown).
    bool followsShips = true;

    // The screen left alone this long before the camera goes anywhere by itself.
    static constexpr float kIdleSeconds = 4.0f;
    // After a follow, this long before the next, so a busy yard is not a tour.
    static constexpr float kCooldownSeconds = 45.0f;
    // The longest the camera stays away (a ship waiting in line, a long test).
    static constexpr float kLongestAway = 50.0f;
    // How long the camera stays on a ship whose test began, and on a sold ship (for its price).
    static constexpr float kHoldTest = 4.0f;
    static constexpr float kHoldSale = 2.5f;
    // The way home never takes longer than this (the limits may keep it off the exact spot).
    static constexpr float kLongestReturn = 4.0f;
    // Share of the way to its goal the view closes each second (an eased chase).
    static constexpr float kChaseRate = 2.2f;
    // A followed subject is framed this share of the view's width right of its middle, clear of
    // the offers standing at the screen's left edge.
    static constexpr float kSubjectRight = 0.08f;
    // A zone just opened: the screen left alone this long after its popup closed, the look at
    // it (the glide there included), and how long the visit waits for the popup to close.
    static constexpr float kZoneIdleSeconds = 1.0f;
    static constexpr float kHoldZone = 4.5f;
    static constexpr float kZoneWaitSeconds = 60.0f;

    // A ship left its slipway for the sale yard.
    void OnLaunch(eng::GameObject& ship);
    // The ship's test began: followed, the camera watches a moment, then goes home.
    void OnTest(const eng::GameObject& ship);
    // The ship's buyer walks up: the ship whose launch was shown is shown sold too.
    void OnBuyer(eng::GameObject& ship);
    // A ship was sold: followed, the camera stays for the price, then goes home.
    void OnSold(const eng::GameObject& ship);
    // A zone was opened; `place` stands at its slipway.
    void OnZoneOpened(eng::GameObject& place);
    bool IsAway() const { return phase != Phase::Home; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Phase { Home, Follow, Hold, Return };
    // A popup is open or the lesson is under way: the player is needed where the camera is.
    bool PlayerNeeded() const;
    bool Touched() const;
    // The screen has been left alone long enough and nothing needs the player.
    bool MayLeave() const;
    void Go(eng::GameObject& ship);
    void HoldFor(const eng::GameObject& ship, float seconds);
    // Moves the view's middle part of the way to a ground point, within the pan limits.
    void Chase(CameraHandler& handler, glm::vec2 goal, float dt);
    glm::vec2 RigAt(const CameraHandler& handler) const;
    glm::vec2 InFrame(const CameraHandler& handler, const eng::GameObject& subject) const;
    // Where the view's middle goes to frame the subject (right of the middle, as above).
    glm::vec2 Framing(const CameraHandler& handler, const eng::GameObject& subject) const;
    void Release();
    // Sends the camera home at once and ends the ship's story.
    void SnapHome(CameraHandler* handler);
    // Goes to a zone that is waiting to be shown, when the player can spare the camera.
    void VisitZone(double now);

    static inline eng::WeakRef<MomentCamera> instance;
    Phase phase = Phase::Home;
    eng::WeakRef<eng::GameObject> subject;
    // The ship whose launch was shown, until its sale has been.
    eng::WeakRef<eng::GameObject> story;
    double holdUntil = 0.0;
    glm::vec2 home{0.0f};
    // Where the chase has come to, before the pan limits.
    glm::vec2 view{0.0f};
    double lastTouch = 0.0;
    double phaseStart = 0.0;
    double awayStart = 0.0;
    double readyAgain = 0.0;
    // A zone opened and not yet shown, until when it waits.
    eng::WeakRef<eng::GameObject> zoneToShow;
    double zoneWaitUntil = 0.0;
};

}  // namespace qf
