#pragma once
#include <optional>
#include <string>

namespace eng {

// A page's persistent string storage (the browser's local storage): named items, each written
// whole or not at all.
class BrowserStorage {
public:
    virtual ~BrowserStorage() = default;

    // The item's text; nothing when absent or when the storage cannot be read.
    virtual std::optional<std::string> Get(const std::string& name) = 0;
    // Replaces the item whole. On failure (storage full or refused) the old item stays and
    // `error` says why.
    virtual bool Set(const std::string& name, const std::string& value, std::string& error) = 0;
    virtual void Remove(const std::string& name) = 0;
};

}  // namespace eng
