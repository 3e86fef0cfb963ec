/*
 * Builds hidden instances up front and lends them out by tag. StartPooling fills listPoolObject
 * and listPoolEffect from the authored items, and the two GetNext methods search those lists
 * through FirstFree before making another instance. No in-use flag is kept: an instance is taken
 * while it is active in the scene and free once it is not. A caller therefore has to activate what
 * it receives before asking again, or it gets the same object twice.
 */
#include "game/core/PoolObjectManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"

namespace qf {

namespace {
eng::WeakRef<PoolObjectManager> instance;

// Searches from the front, so the list order decides which of several free objects of a tag is
// handed out.
eng::GameObject* FirstFree(const std::vector<eng::GameObject*>& pool, const std::string& tag) {
    for (eng::GameObject* o : pool) {
        if (!o->ActiveInHierarchy() && o->CompareTag(tag)) {
            return o;
        }
    }
    return nullptr;
}
}  // namespace

PoolObjectManager* PoolObjectManager::Instance() {
    return instance.Get();
}

void PoolObjectManager::Awake() {
    if (PoolObjectManager* current = instance.Get(); current && current != this) {
        // A second pool manager in the scene stands aside and leaves the first in charge.
        SetEnabled(false);
        return;
    }
    instance = this;
}

void PoolObjectManager::OnDestroy() {
    // A manager that stood aside is destroyed without clearing the registration of the one in
    // charge.
    if (instance.Get() == this) {
        instance = eng::WeakRef<PoolObjectManager>();
    }
}

eng::GameObject* PoolObjectManager::CreateHidden(const eng::Prefab& prefab, eng::Transform* parent,
                                                 const std::string& tag) {
    eng::GameObject* o = GetEngine().Instantiate(prefab, parent);
    // The tag is what makes an instance part of its pool, so it always carries the item's tag.
    o->tag = tag;
    // Hidden at once, because FirstFree recognises a free instance by its being inactive.
    o->SetActive(false);
    return o;
}

// Appends to the lists without clearing them, so a second call adds a second full set.
void PoolObjectManager::StartPooling() {
    std::vector<eng::GameObject*> created;
    for (const PoolObjectItem& item : listPoolItem) {
        // The count applies to each template: a count of 3 with two templates creates six objects.
        for (int i = 0; i < item.count; ++i) {
            for (const eng::Prefab& prefab : item.mainObjectPreb) {
                created.push_back(CreateHidden(prefab, item.parent, item.tagOfObject));
            }
        }
    }
    // Since FirstFree takes the first match, shuffling is what mixes the templates of a tag.
    // Effects have one template per item and keep their authored order.
    SetRandomListPoolObject(created);
    for (const PoolEffectItem& item : listEffectItem) {
        for (int i = 0; i < item.count; ++i) {
            listPoolEffect.push_back(
                CreateHidden(item.mainEffectPreb, item.parent, item.tagOfEffect));
        }
    }
}

void PoolObjectManager::SetRandomListPoolObject(std::vector<eng::GameObject*>& listOBJ) {
    while (!listOBJ.empty()) {
        int k = GetRandom().Range(0, static_cast<int>(listOBJ.size()));
        listPoolObject.push_back(listOBJ[static_cast<size_t>(k)]);
        listOBJ.erase(listOBJ.begin() + k);
    }
}

eng::GameObject* PoolObjectManager::GetNextObjectPooling(const std::string& tag) {
    if (eng::GameObject* o = FirstFree(listPoolObject, tag)) {
        return o;
    }
    for (const PoolObjectItem& item : listPoolItem) {
        // The first extendable item of the tag that has a template is the one that grows; items
        // without templates are passed over.
        if (item.tagOfObject == tag && item.isExtend && !item.mainObjectPreb.empty()) {
            int k = GetRandom().Range(0, static_cast<int>(item.mainObjectPreb.size()));
            eng::GameObject* o =
                CreateHidden(item.mainObjectPreb[static_cast<size_t>(k)], item.parent, tag);
            listPoolObject.push_back(o);
            return o;
        }
    }
    return nullptr;
}

eng::GameObject* PoolObjectManager::GetNextEffectPooling(const std::string& tag) {
    if (eng::GameObject* o = FirstFree(listPoolEffect, tag)) {
        return o;
    }
    for (const PoolEffectItem& item : listEffectItem) {
        if (item.tagOfEffect == tag && item.isExtend && item.mainEffectPreb) {
            eng::GameObject* o = CreateHidden(item.mainEffectPreb, item.parent, tag);
            listPoolEffect.push_back(o);
            return o;
        }
    }
    return nullptr;
}

}  // namespace qf
