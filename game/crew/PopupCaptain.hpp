#pragma once
#include "engine/routine/Routine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "game/core/YardHud.hpp"

#include <glm/vec4.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Button;
class GameObject;
class Image;
class Random;
class Text;
class Tween;
}  // namespace eng

namespace qf {

class CaptainController;
class CaptainData;

// The captain popup: shows the captain of the slot tapped (a vacant slot draws one at every
// opening), hires it for free and slides in and out. There is one popup, so it is either
// closed, sliding in, open or sliding out; taps on any captain meanwhile are ignored.
class PopupCaptain : public eng::Component {
public:
    // The yard's HUD, handed by the builder; null once it is gone.
    eng::WeakRef<YardHud> hud;

    static constexpr float kSlide = 1000.0f;
    static constexpr float kSlideSeconds = 0.5f;

    enum class State { Closed, Opening, Open, Closing };

    static PopupCaptain* Instance() { return instance.Get(); }

    // --- scene references ---
    eng::GameObject* panelCaptain = nullptr;
    eng::Button* buttonHire = nullptr;
    eng::GameObject* imageHired = nullptr;
    eng::GameObject* buttonClose = nullptr;
    eng::Text* textTitle = nullptr;
    eng::Text* textCaptainName = nullptr;
    eng::Text* textCaptainBoost = nullptr;
    // What the boost does in this slot, in words.
    eng::Text* textBoostHint = nullptr;
    // The portrait of each role, a foreman's (slots 0..2) and the sale captain's, and its coat,
    // coloured by the boost type (listTypeColors); the slot shown picks one.
    struct RoleLook {
        eng::GameObject* root = nullptr;
        eng::Image* coat = nullptr;
    };
    RoleLook lookForeman;
    RoleLook lookCaptain;
    std::vector<glm::vec4> listTypeColors;

    // The slot shown (0..3).
    int zone = 0;

    // The tutorial's captain lesson: the popup has slid in, the captain is hired.
    // Every opening (the tutorial hides its hand pointer).
    std::function<void()> onOpenStarted;
    std::function<void()> onTutorialOpened;
    std::function<void()> onTutorialHired;

    State GetState() const { return state; }
    bool IsBusy() const { return state != State::Closed; }

    // A tap on a captain figure: fills the popup for its slot and slides it in.
    void Open(CaptainController& captain);
    void OnClickHireCaptain();
    void OnClose();

    // Draws a captain id not yet hired on this map, or nothing when every id is taken.
    static int DrawCaptain(int captainCount, const std::vector<int>& hired,
                           std::vector<int>& scratch, eng::Random& random);
    // "+10% Speed": the boost in general number form and the name of its type.
    static std::string BoostText(const CaptainData& captain,
                                 const std::vector<std::string>& boostNames);
    // "Foreman 2" or "Sale Captain".
    static std::string Title(int slot);

    void Awake() override;
    void OnDestroy() override;

private:
    CaptainController* Current() const;
    void Fill(int slot, int id);
    std::shared_ptr<eng::Tween> Slide(float dy);
    eng::Routine CoWaitOpen(std::shared_ptr<eng::Tween> slide);
    eng::Routine CoWaitClose(std::shared_ptr<eng::Tween> slide);
    void SlideOut();

    static inline eng::WeakRef<PopupCaptain> instance;
    State state = State::Closed;
};

}  // namespace qf
