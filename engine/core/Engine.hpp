#pragma once
#include "engine/core/FramePolicy.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/routine/InvokeScheduler.hpp"
#include "engine/routine/RoutineRunner.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Screen.hpp"
#include "engine/tween/TweenManager.hpp"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Component;
class GameObject;
class Transform;
class KeyValueStore;
class LocalClock;
class AudioMixer;
class PointerSystem;
class Clipboard;
class HttpClient;

// The engine: owns every game object, runs the frame loop and holds the services the game uses.
// The platform drives it one displayed frame at a time; it never blocks.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Services. The store, clock and URL opener are provided by the platform or a test.
    Time time;
    Input input;
    Random random;
    // Only for looks (Component::GetEffectsRandom): the game's own draws never depend on them.
    Random effectsRandom{Random::kDefaultSeed ^ 0x5DEECE66Dull};
    Log log;
    SceneManager scenes;
    RoutineRunner routines{time};
    InvokeScheduler invokes{time};
    TweenManager tweens{time};
    Screen screen;  // drawable size in pixels, kept current by the platform
    FramePolicy framePolicy;
    KeyValueStore* store = nullptr;
    LocalClock* clock = nullptr;
    // The mixer audio sources play through; none (silence) until the platform opens a device.
    AudioMixer* audio = nullptr;
    // False while no one sees the frames (a headless run between the pictures it takes): work
    // that only changes how things look may then wait, as animators holding their pose do.
    bool presenting = true;
    std::function<void(const std::string&)> openUrl;
    // The system's clipboard; none where the platform has none (the game then says so).
    Clipboard* clipboard = nullptr;
    // Requests to a server, answered at the start of a frame; none where the platform has none.
    HttpClient* http = nullptr;
    // Called at the end of every frame just before the store commits (tools trace saves).
    std::function<void(Engine&)> beforeCommit;
    // Pointer handling between input and the update pass (UI first, then world taps).
    std::vector<std::function<void(Engine&)>> pointerHandlers;
    // Work after the late update pass (trigger checks and the like).
    std::vector<std::function<void(Engine&)>> lateHandlers;

    // --- objects ---
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // Builds a fresh object tree from the template, under parent when given.
    GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, const glm::vec3& position,
                            const glm::quat& rotation, Transform* parent = nullptr);
    // Destroys the object and its children at the end of this frame, or after delay game seconds.
    void Destroy(GameObject* object, float delay = 0.0f);
    // The first active object with this name.
    GameObject* Find(std::string_view name) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    size_t ObjectCount() const { return objects.size(); }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects; }

    // Until the matching EndBuild, new components wait for their Awake so a builder can fill
    // their fields first (scene loads and Instantiate do this themselves).
    void BeginBuild();
    void EndBuild();

    // --- the loop ---
    // One displayed frame of realSeconds: runs whole fixed steps (at most maxCatchUpSteps).
    int Frame(double realSeconds);
    // One step of dt seconds: input, starts, clipboard and HTTP replies, pointer, update, routines,
    // invokes, tweens, late update, then the end of frame (destroys, scene load, store commit).
    void Step(float dt);
    // Loads the scene at once (outside a frame), as the platform does for the first scene.
    void LoadSceneNow(int index);

    // --- application ---
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    void NotifyQuit();
    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    void OpenUrl(const std::string& url);

    // Called by GameObject and Component.
    void ComponentAttached(Component* component);
    void ComponentActivated(Component* component);
    void ComponentDeactivated(Component* component);
    // Takes a component out of the per-frame hooks until frames are presented again.
    void RestUntilPresenting(Component* component);
    // Clears a reason to stay out of the per-frame hooks; with none left, the component is back.
    void Return(Component* component, unsigned char reason);

private:
    // A component in a per-frame list, with the order it was sorted by.
    struct LoopEntry {
        int order;
        long long sequence;
        Component* component;
    };

    void RunStarts();
    void RunUpdates(std::vector<LoopEntry>& list, bool late);
    void EndOfFrame();
    void DestroyNow(GameObject* object);
    void DestroyRequested();
    void DropDestroyedComponents();
    void MergeNewComponents();
    // Puts an enabled component back into the per-frame lists it belongs to.
    void JoinLoop(Component* component);
    void InsertEntry(std::vector<LoopEntry>& list, Component* component);
    // Takes the disabled and destroyed components out of a list.
    void DropIdle(std::vector<LoopEntry>& list, bool late);
    // Merges the sorted entries into the sorted list.
    void MergeInto(std::vector<LoopEntry>& list, std::vector<LoopEntry>& fresh);
    void Broadcast(const std::function<void(Component&)>& fn);
    void CarryOutSceneLoad(int index);
    // Brings the resting components back into the per-frame lists (frames are shown again).
    void WakeResting();

    std::vector<std::unique_ptr<GameObject>> objects;
    // The components with an Update (LateUpdate) of their own, by (executionOrder, sequence).
    std::vector<LoopEntry> updateList;
    std::vector<LoopEntry> lateList;
    std::vector<LoopEntry> freshEntries;  // scratch of MergeNewComponents
    std::vector<LoopEntry> mergeScratch;
    // The list a pass walks, where it is and where it ends (InsertEntry keeps them right).
    std::vector<LoopEntry>* passList = nullptr;
    size_t passIndex = 0;
    size_t passEnd = 0;
    // Added since the last merge, waiting to join the per-frame lists.
    std::vector<Component*> newComponents;
    std::vector<Component*> pendingAwake;
    std::vector<Component*> startQueue;
    std::vector<WeakRef<Component>> resting;
    size_t restingPruneAt = 64;
    struct TimedDestroy {
        WeakRef<GameObject> object;
        double due;
    };
    std::vector<TimedDestroy> timedDestroys;
    std::vector<GameObject*> destroyRequests;
    std::vector<std::unique_ptr<GameObject>> pendingFree;  // freed once no list points at them
    long long nextSequence = 0;
    bool componentsDestroyed = false;  // the lists may hold destroyed components
    int buildDepth = 0;
    double accumulator = 0.0;
    bool quitRequested = false;
    bool quitNotified = false;
};

}  // namespace eng
