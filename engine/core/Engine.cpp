#include "engine/core/Engine.hpp"

#include "engine/core/Clipboard.hpp"
#include "engine/core/HttpClient.hpp"
#include "engine/core/Prefetch.hpp"

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"

#include <algorithm>
#include <iterator>

namespace eng {

namespace {
// How far ahead the update passes ask for the components they are about to visit.
constexpr size_t kComponentsAhead = 4;

bool UpdateOrder(const Component* a, const Component* b) {
    if (a->executionOrder != b->executionOrder) {
        return a->executionOrder < b->executionOrder;
    }
    return a->Sequence() < b->Sequence();
}
}  // namespace

namespace {
template <class Entry>
bool EntryOrder(const Entry& a, const Entry& b) {
    if (a.order != b.order) {
        return a.order < b.order;
    }
    return a.sequence < b.sequence;
}
}  // namespace

Engine::Engine() = default;

Engine::~Engine() {
    // Tear down without running game hooks: the game is gone, only memory is released.
    routines.StopOwnedBy(nullptr);
    for (auto& o : objects) {
        for (auto& c : o->components) {
            routines.StopOwnedBy(c.get());
            c->MarkDestroyed();
        }
        o->MarkDestroyed();
    }
    objects.clear();
}

GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* o = owned.get();
    o->slot = objects.size();
    objects.push_back(std::move(owned));
    if (parent) {
        o->transform.SetParent(parent, false);
    }
    return o;
}

GameObject* Engine::Instantiate(const Prefab& prefab, Transform* parent) {
    BeginBuild();
    GameObject* root = prefab.build(*this);
    if (root && parent) {
        root->transform.SetParent(parent, false);
    }
    EndBuild();
    return root;
}

GameObject* Engine::Instantiate(const Prefab& prefab, const glm::vec3& position,
                                const glm::quat& rotation, Transform* parent) {
    BeginBuild();
    GameObject* root = prefab.build(*this);
    if (root) {
        if (parent) {
            root->transform.SetParent(parent, false);
        }
        root->transform.SetPosition(position);
        root->transform.SetRotation(rotation);
    }
    EndBuild();
    return root;
}

void Engine::Destroy(GameObject* object, float delay) {
    if (!object || !object->IsAlive()) {
        return;
    }
    if (delay > 0.0f) {
        timedDestroys.push_back({WeakRef<GameObject>(object), time.time + delay});
        return;
    }
    if (!object->destroyRequested) {
        object->destroyRequested = true;
        destroyRequests.push_back(object);
    }
}

GameObject* Engine::Find(std::string_view name) const {
    for (const auto& o : objects) {
        if (o->name == name && o->ActiveInHierarchy() && !o->destroyRequested) {
            return o.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& o : objects) {
        if (o->tag == tag && o->ActiveInHierarchy() && !o->destroyRequested) {
            found.push_back(o.get());
        }
    }
    return found;
}

void Engine::BeginBuild() {
    ++buildDepth;
}

void Engine::EndBuild() {
    if (--buildDepth > 0) {
        return;
    }
    buildDepth = 0;
    // Awake and enable in creation order, now that every builder has filled its fields.
    std::vector<Component*> batch;
    batch.swap(pendingAwake);
    for (Component* c : batch) {
        if (!c->destroyed && c->gameObject->ActiveInHierarchy()) {
            ComponentActivated(c);
        }
    }
}

void Engine::ComponentAttached(Component* c) {
    c->sequence = nextSequence++;
    if (c->ownUpdate || c->ownLateUpdate) {
        c->awaitingJoin = true;
        newComponents.push_back(c);
    }
    if (buildDepth > 0) {
        pendingAwake.push_back(c);
    } else if (c->gameObject->ActiveInHierarchy()) {
        ComponentActivated(c);
    }
}

void Engine::ComponentActivated(Component* c) {
    if (buildDepth > 0 || c->destroyed) {
        // Awake of objects still under construction waits for EndBuild.
        if (!c->awoken &&
            std::find(pendingAwake.begin(), pendingAwake.end(), c) == pendingAwake.end()) {
            pendingAwake.push_back(c);
        }
        return;
    }
    if (!c->awoken) {
        c->awoken = true;
        c->Awake();
    }
    if (c->enabled && !c->hooksOn && c->gameObject->ActiveInHierarchy()) {
        c->hooksOn = true;
        c->away = 0;  // enabled anew, it decides again whether to rest or sleep
        JoinLoop(c);
        c->OnEnable();
        if (!c->started && !c->startQueued) {
            c->startQueued = true;
            startQueue.push_back(c);
        }
    }
}

void Engine::ComponentDeactivated(Component* c) {
    if (c->hooksOn) {
        c->hooksOn = false;
        c->OnDisable();
    }
    routines.StopOwnedBy(c);
}

int Engine::Frame(double realSeconds) {
    if (realSeconds < 0.0) {
        realSeconds = 0.0;
    }
    accumulator += realSeconds;
    int steps = 0;
    const double step = 1.0 / 60.0;  // the real length of one step; Step gets its float value
    while (accumulator + 1e-9 >= step && steps < time.maxCatchUpSteps) {
        accumulator -= step;
        Step(Time::kFixedStep);
        ++steps;
        if (quitRequested) {
            break;
        }
    }
    if (steps >= time.maxCatchUpSteps) {
        // A stall: drop the time we could not catch up with instead of spiralling.
        accumulator = std::min(accumulator, step);
    }
    return steps;
}

void Engine::Step(float dt) {
    time.unscaledDeltaTime = dt;
    time.deltaTime = dt * time.timeScale;
    time.time += time.deltaTime;
    time.unscaledTime += dt;
    ++time.frameCount;

    if (presenting && !resting.empty()) {
        WakeResting();
    }
    input.BeginFrame();
    MergeNewComponents();
    RunStarts();
    if (clipboard) {
        clipboard->Deliver();
    }
    if (http) {
        http->Deliver();
    }
    for (auto& handler : pointerHandlers) {
        handler(*this);
    }
    RunUpdates(updateList, false);
    routines.Tick();
    invokes.Tick();
    tweens.Advance(time.deltaTime, time.unscaledDeltaTime, presenting);
    RunUpdates(lateList, true);
    for (auto& handler : lateHandlers) {
        handler(*this);
    }
    EndOfFrame();
}

void Engine::MergeNewComponents() {
    if (newComponents.empty() || passList) {
        return;  // never under a pass: it walks the lists by index
    }
    for (bool late : {false, true}) {
        freshEntries.clear();
        for (Component* c : newComponents) {
            // Inactive ones join when they are enabled.
            if (!c->destroyed && c->hooksOn && (late ? c->ownLateUpdate : c->ownUpdate)) {
                freshEntries.push_back({c->executionOrder, c->sequence, c});
                (late ? c->inLateList : c->inUpdateList) = true;
            }
        }
        MergeInto(late ? lateList : updateList, freshEntries);
    }
    for (Component* c : newComponents) {
        c->awaitingJoin = false;
    }
    newComponents.clear();
}

void Engine::RestUntilPresenting(Component* c) {
    if (presenting || c->destroyed || !c->hooksOn) {
        return;
    }
    c->away |= Component::kAwayUnseen;
    if (c->inRestingList) {
        return;
    }
    c->inRestingList = true;
    if (resting.size() >= restingPruneAt) {
        // Components destroyed while resting (a scene load) leave only dead references.
        std::erase_if(resting, [](const WeakRef<Component>& ref) { return !ref; });
        restingPruneAt = 2 * resting.size() + 64;
    }
    resting.emplace_back(c);
}

void Engine::WakeResting() {
    std::vector<WeakRef<Component>> woken;
    woken.swap(resting);
    restingPruneAt = 64;
    for (const auto& ref : woken) {
        Component* c = ref.Get();
        if (c == nullptr) {
            continue;
        }
        c->inRestingList = false;
        Return(c, Component::kAwayUnseen);
    }
}

void Engine::Return(Component* c, unsigned char reason) {
    if (!(c->away & reason)) {
        return;
    }
    c->away &= static_cast<unsigned char>(~reason);
    if (c->away == 0 && c->hooksOn && !c->destroyed) {
        JoinLoop(c);
    }
}

void Engine::JoinLoop(Component* c) {
    if (c->awaitingJoin) {
        return;  // the next merge takes it
    }
    if (c->ownUpdate && !c->inUpdateList) {
        c->inUpdateList = true;
        InsertEntry(updateList, c);
    }
    if (c->ownLateUpdate && !c->inLateList) {
        c->inLateList = true;
        InsertEntry(lateList, c);
    }
}

void Engine::InsertEntry(std::vector<LoopEntry>& list, Component* c) {
    const LoopEntry entry{c->executionOrder, c->sequence, c};
    auto at = std::upper_bound(list.begin(), list.end(), entry, EntryOrder<LoopEntry>);
    const auto index = static_cast<size_t>(at - list.begin());
    list.insert(at, entry);
    if (passList == &list) {
        // Under this list's pass: a component placed after the running one is visited in this
        // pass, as if it had stayed in the list; one placed before waits for the next frame.
        if (index <= passIndex) {
            ++passIndex;
        }
        ++passEnd;
    }
}

void Engine::DropIdle(std::vector<LoopEntry>& list, bool late) {
    auto idle = [late](const LoopEntry& e) {
        Component* c = e.component;
        if (c->destroyed) {
            return true;
        }
        if (c->hooksOn && c->away == 0) {
            return false;
        }
        (late ? c->inLateList : c->inUpdateList) = false;
        return true;
    };
    list.erase(std::remove_if(list.begin(), list.end(), idle), list.end());
}

void Engine::MergeInto(std::vector<LoopEntry>& list, std::vector<LoopEntry>& fresh) {
    if (fresh.empty()) {
        return;
    }
    std::sort(fresh.begin(), fresh.end(), EntryOrder<LoopEntry>);
    if (list.empty() || EntryOrder(list.back(), fresh.front())) {
        // The usual case: newer components of the same order go last.
        list.insert(list.end(), fresh.begin(), fresh.end());
        return;
    }
    mergeScratch.clear();
    mergeScratch.reserve(list.size() + fresh.size());
    std::merge(list.begin(), list.end(), fresh.begin(), fresh.end(),
               std::back_inserter(mergeScratch), EntryOrder<LoopEntry>);
    list.swap(mergeScratch);
}

void Engine::RunStarts() {
    // Starts can create objects that must start too before the first update of this frame.
    for (int round = 0; round < 8 && !startQueue.empty(); ++round) {
        std::vector<Component*> batch;
        batch.swap(startQueue);
        std::stable_sort(batch.begin(), batch.end(), UpdateOrder);
        for (Component* c : batch) {
            c->startQueued = false;
            if (c->destroyed || c->started || !c->IsActiveAndEnabled()) {
                continue;
            }
            c->started = true;
            c->Start();
        }
        MergeNewComponents();
    }
}

void Engine::RunUpdates(std::vector<LoopEntry>& list, bool late) {
    // Components added during the pass join after it (they are in newComponents); enabled ones
    // come back into the list at once (InsertEntry).
    passList = &list;
    passEnd = list.size();
    bool idle = false;
    for (passIndex = 0; passIndex < passEnd && passIndex < list.size(); ++passIndex) {
        // Components lie apart on the heap and most of the pass waits for memory: ask for the
        // flags and the virtual table of a few components ahead while this one runs.
        if (passIndex + kComponentsAhead < list.size()) {
            const Component* ahead = list[passIndex + kComponentsAhead].component;
            Prefetch(ahead);
            Prefetch(ahead, 48);
        }
        Component* c = list[passIndex].component;
        if (c->destroyed || !c->hooksOn || c->away != 0) {
            idle = true;
            continue;
        }
        if (!c->started) {
            continue;
        }
        if (late) {
            c->LateUpdate();
        } else {
            c->Update();
        }
        idle = idle || c->away != 0;
    }
    passList = nullptr;
    if (idle) {
        // Disabled components leave the list until they are enabled again.
        DropIdle(list, late);
    }
}

void Engine::EndOfFrame() {
    if (!timedDestroys.empty()) {
        for (auto& d : timedDestroys) {
            if (GameObject* o = d.object.Get(); o && time.time + 1e-6 >= d.due) {
                Destroy(o);
                d.object = WeakRef<GameObject>();
            }
        }
        timedDestroys.erase(std::remove_if(timedDestroys.begin(), timedDestroys.end(),
                                           [](const TimedDestroy& d) { return !d.object; }),
                            timedDestroys.end());
    }
    DestroyRequested();
    if (scenes.pending >= 0) {
        int index = scenes.pending;
        scenes.pending = -1;
        CarryOutSceneLoad(index);
    }
    if (beforeCommit) {
        beforeCommit(*this);
    }
    if (store) {
        store->Commit();
    }
}

void Engine::DestroyRequested() {
    // OnDestroy hooks may ask for more destroys; keep going until none are left.
    for (int round = 0; round < 16 && !destroyRequests.empty(); ++round) {
        std::vector<GameObject*> batch;
        batch.swap(destroyRequests);
        for (GameObject* o : batch) {
            if (o->IsAlive()) {
                DestroyNow(o);
            }
        }
    }
    if (componentsDestroyed) {
        DropDestroyedComponents();
    }
    pendingFree.clear();
}

void Engine::DropDestroyedComponents() {
    // Before their memory goes: no list may keep a destroyed component.
    componentsDestroyed = false;
    auto goneEntry = [](const LoopEntry& e) { return e.component->destroyed; };
    updateList.erase(std::remove_if(updateList.begin(), updateList.end(), goneEntry),
                     updateList.end());
    lateList.erase(std::remove_if(lateList.begin(), lateList.end(), goneEntry), lateList.end());
    auto gone = [](const Component* c) { return c->destroyed; };
    newComponents.erase(std::remove_if(newComponents.begin(), newComponents.end(), gone),
                        newComponents.end());
    startQueue.erase(std::remove_if(startQueue.begin(), startQueue.end(), gone), startQueue.end());
    pendingAwake.erase(std::remove_if(pendingAwake.begin(), pendingAwake.end(), gone),
                       pendingAwake.end());
}

void Engine::DestroyNow(GameObject* root) {
    // Children first is not required; collect the whole tree, run hooks, then free.
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        tree.push_back(o);
        for (Transform* child : o->transform.Children()) {
            stack.push_back(child->gameObject);
        }
    }
    for (GameObject* o : tree) {
        for (auto& c : o->components) {
            if (c->hooksOn) {
                c->hooksOn = false;
                c->OnDisable();
            }
        }
    }
    for (GameObject* o : tree) {
        for (auto& c : o->components) {
            if (c->awoken) {
                c->OnDestroy();
            }
            routines.StopOwnedBy(c.get());
            invokes.CancelAll(c.get());
            c->destroyed = true;
            c->MarkDestroyed();
            componentsDestroyed = true;
        }
        o->MarkDestroyed();
    }
    root->transform.DetachFromParent();
    // Free in reverse so children go before their parents.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* o = *it;
        o->transform.children.clear();
        o->transform.parent = nullptr;
        o->transform.ParentChanged();
        o->activeInHierarchy = o->activeSelf;  // on its own now
        size_t slot = o->slot;
        if (slot != objects.size() - 1) {
            std::swap(objects[slot], objects.back());
            objects[slot]->slot = slot;
        }
        // Component pointers in the engine's lists are dropped by DestroyRequested.
        pendingFree.push_back(std::move(objects.back()));
        objects.pop_back();
    }
}

void Engine::CarryOutSceneLoad(int index) {
    // Everything that is not kept across loads goes, with its hooks.
    for (auto& o : objects) {
        if (!o->transform.Parent() && !o->persistent && o->IsAlive()) {
            Destroy(o.get());
        }
    }
    DestroyRequested();
    timedDestroys.clear();
    scenes.active = index;
    BeginBuild();
    scenes.scenes.at(index).builder(*this);
    EndBuild();
}

void Engine::LoadSceneNow(int index) {
    if (!scenes.Has(index)) {
        scenes.LoadScene(index);  // throws with the index in the message
    }
    CarryOutSceneLoad(index);
}

void Engine::Broadcast(const std::function<void(Component&)>& fn) {
    // In update order, as the frame loop would call them.
    std::vector<Component*> targets;
    for (const auto& o : objects) {
        for (const auto& c : o->components) {
            if (!c->destroyed && c->hooksOn) {
                targets.push_back(c.get());
            }
        }
    }
    std::sort(targets.begin(), targets.end(), UpdateOrder);
    for (Component* c : targets) {
        if (!c->destroyed) {
            fn(*c);
        }
    }
}

void Engine::NotifyPause(bool paused) {
    MergeNewComponents();
    Broadcast([paused](Component& c) { c.OnApplicationPause(paused); });
    if (store) {
        store->Flush();
    }
}

void Engine::NotifyFocus(bool focused) {
    MergeNewComponents();
    Broadcast([focused](Component& c) { c.OnApplicationFocus(focused); });
    if (store) {
        store->Commit();
    }
}

void Engine::NotifyQuit() {
    if (quitNotified) {
        return;
    }
    quitNotified = true;
    MergeNewComponents();
    Broadcast([](Component& c) { c.OnApplicationQuit(); });
    if (store) {
        store->Flush();
    }
}

void Engine::OpenUrl(const std::string& url) {
    if (openUrl) {
        openUrl(url);
    } else {
        log.Write("Open link: " + url);
    }
}

}  // namespace eng
