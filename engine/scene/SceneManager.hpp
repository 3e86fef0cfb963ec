#pragma once
#include <functional>
#include <map>
#include <string>

namespace eng {

class Engine;

// Scenes registered by build index; a load is carried out at the end of the frame that asks.
class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;

    void Register(int index, std::string name, Builder builder);
    bool Has(int index) const { return scenes.count(index) > 0; }
    // Asks for the scene to replace the current one at the end of this frame.
    void LoadScene(int index);
    int ActiveSceneIndex() const { return active; }
    const std::string& ActiveSceneName() const;
    bool LoadPending() const { return pending >= 0; }

private:
    friend class Engine;
    struct Entry {
        std::string name;
        Builder builder;
    };
    std::map<int, Entry> scenes;
    int active = -1;
    int pending = -1;
};

}  // namespace eng
