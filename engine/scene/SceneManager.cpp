/*
 * Keeps scene builders and names by index; LoadScene merely notes the request, and an unknown
 * index throws before an earlier request is overwritten.
 */
#include "engine/scene/SceneManager.hpp"

#include <stdexcept>

namespace eng {

void SceneManager::Register(int index, std::string name, Builder builder) {
    // Registering an index again replaces its name and builder.
    scenes[index] = Entry{std::move(name), std::move(builder)};
}

void SceneManager::LoadScene(int index) {
    if (!Has(index)) {
        throw std::out_of_range("no scene registered under index " + std::to_string(index));
    }
    pending = index;
}

const std::string& SceneManager::ActiveSceneName() const {
    static const std::string kNone;
    auto it = scenes.find(active);
    return it == scenes.end() ? kNone : it->second.name;
}

}  // namespace eng
