#pragma once
#include "engine/routine/Routine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "game/core/YardHud.hpp"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace eng {
class Button;
class GameObject;
class Text;
class Tween;
}  // namespace eng

namespace qf {

class GameManager;

class DataManager;

class OperatorController;
class ZoneController;

// The popup of one workshop zone of the current map: its upgrade rows and the x1/x10/x50 toggle
// when the zone is unlocked, its unlock panel when not; it slides in and out, steps between
// zones and runs the unlock. Zones are numbered as GameState numbers them: the global zone
// (map * 3 + zone of the map, from 0).
class PopupUpgrade : public eng::Component {
public:
    // The yard's managers, handed by the HUD's builder; null once gone.
    eng::WeakRef<DataManager> dataManager;
    eng::WeakRef<GameManager> gameManager;

    // The yard's HUD, handed by the builder; null once it is gone.
    eng::WeakRef<YardHud> hud;

    static constexpr float kSlide = 1000.0f;
    static constexpr float kCloseSeconds = 0.3f;
    static constexpr float kUnlockLockSeconds = 2.8f;
    static constexpr float kUnlockSwapSeconds = 0.5f;
    static constexpr float kMapNoticeSeconds = 3.5f;

    static PopupUpgrade* Instance() { return instance.Get(); }

    // The global zone shown (the current map's first until one is shown).
    int currentZone = 0;
    bool isOpen = false;
    bool isOpenDone = false;

    // --- scene references ---
    eng::GameObject* panelUpgrade = nullptr;
    std::array<eng::GameObject*, 3> listUpgradePanel{};
    eng::Text* textZone = nullptr;
    eng::GameObject* panelUnlock = nullptr;
    eng::GameObject* bgUnlock = nullptr;
    eng::Text* textUnlockZone = nullptr;
    eng::Text* textUnlockCost = nullptr;
    eng::Button* buttonUnlock = nullptr;
    eng::GameObject* imageLock = nullptr;
    // On the locked unlock button: what is still missing.
    eng::Text* textUnlockNeed = nullptr;
    eng::Text* textUpgrade = nullptr;
    eng::Text* textUpgradeSale = nullptr;
    eng::GameObject* mask = nullptr;
    eng::GameObject* mMapUnlockItem = nullptr;
    // The current map's workshops and zone controllers in zone order, handed by the crew's
    // builder.
    std::vector<OperatorController*> listOperators;
    std::vector<ZoneController*> listZone;
    // The x1/x10/x50 count changed: the sale yard's rows follow (set by the sale's builder).
    std::function<void()> onCountChanged;

    // Fills the popup for a global zone of the current map; the caller has started the slide-in.
    void ShowUpgradeZone(int zone);
    void OnClose();
    void OnClickNextZone();
    void OnClickPreviousZone();
    void OnClickNumUpgrade();
    void OnClickUnlock();
    // The third zone is bought: the map menu opens.
    void UnlockMap();
    void HideMapUnlockNitify();

    // Slides the panel in by (0, 1000, 0) over the seconds; the opener awaits the tween.
    std::shared_ptr<eng::Tween> SlideIn(float seconds);
    // The global zone of the current map's first zone, and a global zone's place on its map.
    static int FirstZone();
    static int ZoneOfMap(int zone);
    // Unlock price of a global zone.
    static double UnlockPrice(int zone);
    // The operator and zone controller of a global zone of the current map, or null.
    OperatorController* Operator(int zone) const;
    ZoneController* Zone(int zone) const;
    // The zones the popup steps through: one per workshop.
    int ZoneCount() const;
    // The unlock of a global zone is under way.
    bool IsUnlocking(int zone) const;
    // The unlock button answers exactly when the money pays for the shown zone and its unlock
    // is not already under way; the padlock shows while the money falls short.
    void RefreshUnlockButton();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetZoneOpen(int zone, bool open);
    eng::Routine CoWaitClose(std::shared_ptr<eng::Tween> slide);
    eng::Routine CoWaitUnlock(int zone);
    void ShowToggle(bool shown);

    static inline eng::WeakRef<PopupUpgrade> instance;
    // Per zone of the current map (from 0): its unlock routine runs.
    std::array<bool, 3> unlocking{};
};

}  // namespace qf
