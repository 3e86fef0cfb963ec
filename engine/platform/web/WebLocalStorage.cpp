/*
 * Moves strings between C++ and window.localStorage through small JavaScript functions that catch
 * what the storage calls throw, so a refusing browser shows up as a missing item or an error text.
 * Strings going in are read during the call. A string coming back is allocated on the module's
 * heap by the script, and the method that receives it copies it and frees it.
 */
#include "engine/platform/web/WebLocalStorage.hpp"

#include <emscripten.h>

#include <cstdlib>

namespace {

// Returns a malloc'd UTF-8 copy of the item, or null when absent or unreadable.
EM_JS(char*, qf_storage_get, (const char* name), {
    var text = null;
    try {
        text = window.localStorage.getItem(UTF8ToString(name));
    } catch (e) {
        text = null;
    }
    if (text === null) {
        return 0;
    }
    var bytes = lengthBytesUTF8(text) + 1;
    var out = _malloc(bytes);
    stringToUTF8(text, out, bytes);
    return out;
});

// Returns null on success, else a malloc'd reason.
EM_JS(char*, qf_storage_set, (const char* name, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(name), UTF8ToString(value));
        return 0;
    } catch (e) {
        // A DOM exception carries a short name such as QuotaExceededError; a thrown value without
        // one is turned into text whole.
        var reason = String((e && e.name) || e);
        var bytes = lengthBytesUTF8(reason) + 1;
        var out = _malloc(bytes);
        stringToUTF8(reason, out, bytes);
        return out;
    }
});

EM_JS(void, qf_storage_remove, (const char* name), {
    try {
        window.localStorage.removeItem(UTF8ToString(name));
    } catch (e) {
    }
});

EM_JS(void, qf_storage_persist, (), {
    try {
        if (navigator.storage && navigator.storage.persist) {
            // The promise settles after the try block has ended, so a rejection has to be
            // swallowed by the empty second handler.
            navigator.storage.persist().then(function(granted) {
                console.log(granted ? "Storage kept persistent" : "Storage may be cleared by the browser");
            }, function() {});
        }
    } catch (e) {
    }
});

}  // namespace

namespace eng {

std::optional<std::string> WebLocalStorage::Get(const std::string& name) {
    char* text = qf_storage_get(name.c_str());
    if (!text) {
        return std::nullopt;
    }
    // An item stored as "" arrives as a non-null pointer to a lone terminator, so it yields an
    // empty string, not nullopt.
    std::string value(text);
    std::free(text);
    return value;
}

bool WebLocalStorage::Set(const std::string& name, const std::string& value, std::string& error) {
    char* reason = qf_storage_set(name.c_str(), value.c_str());
    if (!reason) {
        return true;
    }
    error = reason;
    std::free(reason);
    return false;
}

void WebLocalStorage::Remove(const std::string& name) {
    qf_storage_remove(name.c_str());
}

void WebLocalStorage::RequestPersistence() {
    qf_storage_persist();
}

}  // namespace eng
