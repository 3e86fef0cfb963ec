#pragma once
#include "engine/scene/Component.hpp"
#include "game/core/PoolEffectItem.hpp"
#include "game/core/PoolObjectItem.hpp"

#include <string>
#include <vector>

namespace eng {
class GameObject;
}

namespace qf {

// The scene's pools of short-lived display objects (coin texts, tap effects): created hidden
// once, handed out by tag, free again once hidden, never destroyed.
class PoolObjectManager : public eng::Component {
public:
    static PoolObjectManager* Instance();

    std::vector<PoolObjectItem> listPoolItem;
    std::vector<PoolEffectItem> listEffectItem;
    std::vector<eng::GameObject*> listPoolObject;
    std::vector<eng::GameObject*> listPoolEffect;

    void Awake() override;
    void OnDestroy() override;

    // Pre-creates every pool; the object pools end up in one shuffled list.
    void StartPooling();
    // A free (inactive in the scene) pooled object of the tag, still hidden; grows an extendable
    // pool when none is free; null when the tag has no free object and cannot grow.
    eng::GameObject* GetNextObjectPooling(const std::string& tag);
    eng::GameObject* GetNextEffectPooling(const std::string& tag);
    // Moves the objects of listOBJ into listPoolObject in random order, emptying listOBJ.
    void SetRandomListPoolObject(std::vector<eng::GameObject*>& listOBJ);

private:
    eng::GameObject* CreateHidden(const eng::Prefab& prefab, eng::Transform* parent,
                                  const std::string& tag);
};

}  // namespace qf
