#pragma once
#include <functional>
#include <string>

namespace eng {

class Engine;
class GameObject;

// A template of a game object: a named builder that makes a fresh object tree each time.
struct Prefab {
    std::string name;
    std::function<GameObject*(Engine&)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace eng
