#pragma once
#include <optional>
#include <string>

namespace eng {

// A page's persistent string storage (IndexedDB, or local storage where that is missing): named
// items, each written whole or not at all.
class BrowserStorage {
public:
    virtual ~BrowserStorage() = default;

    // Empty while the page may store items; otherwise why it may not (storage blocked or refused
    // by the browser), for the whole run.
    virtual std::string Unavailable() const { return {}; }

    // The item's text; nothing when absent or when the storage cannot be read.
    virtual std::optional<std::string> Get(const std::string& name) = 0;
    // Replaces the item whole. On failure (storage full or refused) the old item stays and
    // `error` says why.
    virtual bool Set(const std::string& name, const std::string& value, std::string& error) = 0;
    virtual void Remove(const std::string& name) = 0;
    // Copies an item whole under another name, exactly as stored (a storage that keeps text
    // the game cannot decode copies it untouched).
    virtual bool Copy(const std::string& from, const std::string& to, std::string& error) {
        std::optional<std::string> text = Get(from);
        if (!text) {
            error = "no item " + from;
            return false;
        }
        return Set(to, *text, error);
    }
};

}  // namespace eng
