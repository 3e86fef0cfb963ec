#pragma once
#include "engine/store/BrowserStorage.hpp"

namespace eng {

// The page's storage as its script (web/page.js) opened it before the game started: IndexedDB,
// each write a transaction of strict durability (on disk when it completes, so a killed browser
// keeps it), or local storage where the browser has no IndexedDB for the page. Items are read
// from what the script loaded; writes are queued there and written in order, a failed one
// retried by the script. Texts cross to the script by length, so a NUL inside one stays.
class WebPageStorage final : public BrowserStorage {
public:
    std::string Unavailable() const override;
    std::optional<std::string> Get(const std::string& name) override;
    // Fails while the script's last write to the storage failed (it keeps retrying).
    bool Set(const std::string& name, const std::string& value, std::string& error) override;
    void Remove(const std::string& name) override;
    bool Copy(const std::string& from, const std::string& to, std::string& error) override;

    // Asks the browser to keep this site's storage when it runs short of room. The answer comes
    // later and is only logged by the page: nothing depends on it.
    static void RequestPersistence();
};

}  // namespace eng
