#pragma once
#include "engine/routine/Routine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/core/YardHud.hpp"

#include <vector>

namespace eng {
class Animator;
class GameObject;
class Text;
}  // namespace eng

namespace qf {

class SessionRewardController;

// The time-online rewards of the day: the popup's rows, the countdown to the next reward on the
// popup and on the HUD's gift box, which wobbles while a reward is ready and goes away with the
// day's last claim.
class PopupSessionReward : public eng::Component {
public:
    // The yard's HUD, handed by the builder; null once it is gone.
    eng::WeakRef<YardHud> hud;

    static constexpr float kRowSpacing = 330.0f;
    static constexpr float kRowY = -165.0f;
    static constexpr float kIconStepSeconds = 0.2f;

    static PopupSessionReward* Instance() { return instance.Get(); }

    // --- scene references ---
    // A row; its object carries a SessionRewardController.
    eng::Prefab rowTemplate;
    eng::GameObject* panelSessionReward = nullptr;
    eng::GameObject* imageNew = nullptr;
    eng::Text* textTimeOnline = nullptr;
    eng::Text* textSessionRewardTime = nullptr;
    // The line over the countdown: it asks to play on while a gift is on its way and says the
    // gift is ready once it is, so it never reads "next gift in: Ready!".
    eng::Text* textCountdownCaption = nullptr;
    eng::GameObject* buttonGiftbox = nullptr;
    // The gift box picture; its animator has "idle" and "ready" (the wobble).
    eng::GameObject* imageGiftbox = nullptr;
    eng::Animator* animGiftbox = nullptr;
    std::vector<eng::Sprite> listRewardReady;

    std::vector<SessionRewardController*> listSessionReward;

    // Builds one row per reward of the table.
    void InitSessionReward();
    // Rows and countdown; runs each frame while the gift box shows.
    void RefreshUI();
    // The rows' icons come in one after another.
    void SetAnimIcon();
    void OnClose();
    // The row counted down: the one numSessionRewardClaimed points at, or, when that one was
    // claimed out of turn, the first row still unclaimed; -1 when none is left.
    int CurrentRow() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    eng::Routine CoAnimIcon();

    static inline eng::WeakRef<PopupSessionReward> instance;
};

}  // namespace qf
