#pragma once
#include "engine/store/BrowserStorage.hpp"

namespace eng {

// The page's local storage. A browser that refuses it (some private modes) reads as empty and
// fails every write with the browser's reason, so the game runs without saving and says so.
class WebLocalStorage final : public BrowserStorage {
public:
    std::optional<std::string> Get(const std::string& name) override;
    bool Set(const std::string& name, const std::string& value, std::string& error) override;
    void Remove(const std::string& name) override;

    // Asks the browser to keep this site's storage when it runs short of room. The answer comes
    // later and is only logged by the page: nothing depends on it.
    static void RequestPersistence();
};

}  // namespace eng
