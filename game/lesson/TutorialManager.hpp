#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "game/core/LessonStep.hpp"
#include "game/core/YardHud.hpp"

#include <glm/vec3.hpp>

#include <array>
#include <functional>
#include <vector>

namespace eng {
class Animator;
class GameObject;
class RectTransform;
}  // namespace eng

namespace qf {

class DataManager;

// The first-run lesson on map 0: start the first ship, send workers, buy the three upgrades of
// the first workshop in order, hire the first foreman. The saved step (DataManager's
// numTutorialStep, a LessonStep) gates most features; this shows the lesson panels, hints, pointers
// and the hand, moves the camera to each lesson's view and advances the lesson from its buttons.
class TutorialManager : public eng::Component {
public:
    // The yard's HUD, handed by the builder; null once it is gone.
    eng::WeakRef<YardHud> hud;

    static constexpr float kCameraSeconds = 0.3f;

    static TutorialManager* Instance() { return instance.Get(); }

    // --- scene references ---
    std::vector<eng::GameObject*> listPanelTutorial;         // lesson panels 0..3
    std::vector<eng::GameObject*> listPanelTutorialUpgrade;  // upgrade hints 0..3
    std::vector<eng::GameObject*> listPanelTutorialCaptain;  // foreman hints 0..2
    eng::GameObject* panelBooster = nullptr;
    std::vector<eng::GameObject*> listTutorialCameraPos;  // camera views 0..2
    eng::GameObject* effPointerHouse = nullptr;
    eng::GameObject* effPointerCaptain = nullptr;
    eng::GameObject* effPointerUI = nullptr;
    eng::GameObject* effHandPointer = nullptr;
    // The hint shown while a lesson trip is under way, until the worker is back.
    eng::GameObject* panelWatch = nullptr;
    // The finishing button of lesson panel 3: it shows once the foreman is hired.
    eng::GameObject* buttonFinish = nullptr;
    // The first workshop and the first foreman's place, which the pointers and the hand follow.
    eng::GameObject* firstWorkshop = nullptr;
    eng::GameObject* firstForeman = nullptr;
    // Where the hand stands from what it points at, in HUD units.
    glm::vec3 handAtWorkshop{139.0f, -11.0f, 0.0f};
    glm::vec3 handAtForeman{72.0f, -186.0f, 0.0f};
    // The captain side: show the first foreman's vacant look; whether that foreman is hired.
    std::function<void()> showVacantForeman;
    std::function<bool()> isForemanHired;
    // The upgrade rows' buy buttons of zone 0, by kind (0 earning, 1 speed, 2 workers).
    std::function<eng::RectTransform*(int kind)> upgradeButton;
    // The captain popup's hire button, once its popup is open.
    std::function<eng::RectTransform*()> hireButton;

    // Shows what the saved step shows: its panel, hints, pointers and camera view.
    void LoadTutorialStep();
    // Lesson panel buttons; each acts once per showing of its panel.
    void OnClickTutorial0();
    void OnClickTutorial1();
    void OnClickTutorialCaptain();
    void ActivePanelTutorial(int index);
    void ActivePanelUpgrade(int index);
    void ActivePanelCaptain(int index);
    // The third lesson upgrade is bought: on to the foreman.
    void ActiveTutorialCaptainStep1();
    // The foreman's popup has opened.
    void ActiveTutorialCaptainStep2();
    // The foreman is hired (the captain popup then sends zone 0's crew back to work).
    void ActiveTutorialCaptainStep3();
    // The first workshop's popup has opened during the upgrade lesson.
    void OnWorkshopOpened();
    // An upgrade of the lesson was bought; numStep2 tells which comes next.
    void OnLessonUpgrade();
    // A worker came back from a lesson trip.
    void OnWorkerBack();

    // Moves the yard camera to a lesson's view; then runs done.
    void MoveCamera(int marker, std::function<void()> done = {});
    LessonStep Step() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    DataManager* Data() const;
    void ShowPanel(const std::vector<eng::GameObject*>& list, int index, bool fresh);
    // Dismisses a lesson panel with its pop-out (or at once without one).
    void Dismiss(int index);
    void ShowHand(bool on);
    // The hand follows a yard object, standing at an offset from it.
    void HandAt(eng::GameObject* target, const glm::vec3& offset);
    void PointUi(eng::RectTransform* element);
    void ShowUpgradeHintFor(int numStep2, bool popupOpen);
    void PlayLocks(const char* state);

    static inline eng::WeakRef<TutorialManager> instance;
    // A lesson button has acted during this showing of its panel.
    std::array<bool, 4> listPanelUsed{};
};

}  // namespace qf
