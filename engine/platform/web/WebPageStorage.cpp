#include "engine/platform/web/WebPageStorage.hpp"

#include <emscripten.h>

#include <cstdlib>

namespace {

// Why the page cannot store anything, malloc'd; null while it can.
// The JavaScript inside is not C++: the formatter leaves it as written.
// clang-format off
EM_JS(char*, qf_storage_unavailable, (), {
    var text = window.quayforgePage.storage.unavailable();
    if (!text) {
        return 0;
    }
    var bytes = lengthBytesUTF8(text) + 1;
    var out = _malloc(bytes);
    stringToUTF8(text, out, bytes);
    return out;
});
// clang-format on

// The item as bytes, its length in *size; null when absent.
// The JavaScript inside is not C++: the formatter leaves it as written.
// clang-format off
EM_JS(char*, qf_storage_get, (const char* name, int* size), {
    var text = window.quayforgePage.storage.get(UTF8ToString(name));
    if (text === null || text === undefined) {
        return 0;
    }
    var bytes = new TextEncoder().encode(text);
    var out = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, out);
    HEAPU8[out + bytes.length] = 0;
    HEAP32[size >> 2] = bytes.length;
    return out;
});
// clang-format on

// Null on success, else a malloc'd reason.
// The JavaScript inside is not C++: the formatter leaves it as written.
// clang-format off
EM_JS(char*, qf_storage_set, (const char* name, const char* value, int size), {
    var text = new TextDecoder().decode(HEAPU8.subarray(value, value + size));
    var reason = window.quayforgePage.storage.set(UTF8ToString(name), text);
    if (!reason) {
        return 0;
    }
    var bytes = lengthBytesUTF8(reason) + 1;
    var out = _malloc(bytes);
    stringToUTF8(reason, out, bytes);
    return out;
});
// clang-format on

// The JavaScript inside is not C++: the formatter leaves it as written.
// clang-format off
EM_JS(char*, qf_storage_copy, (const char* from, const char* to), {
    var reason = window.quayforgePage.storage.copy(UTF8ToString(from), UTF8ToString(to));
    if (!reason) {
        return 0;
    }
    var bytes = lengthBytesUTF8(reason) + 1;
    var out = _malloc(bytes);
    stringToUTF8(reason, out, bytes);
    return out;
});
// clang-format on

// The JavaScript inside is not C++: the formatter leaves it as written.
// clang-format off
EM_JS(void, qf_storage_remove, (const char* name), {
    window.quayforgePage.storage.remove(UTF8ToString(name));
});
// clang-format on

// The JavaScript inside is not C++: the formatter leaves it as written.
// clang-format off
EM_JS(void, qf_storage_persist, (), {
    try {
        if (navigator.storage && navigator.storage.persist) {
            navigator.storage.persist().then(function(granted) {
                console.log(granted ? "Storage kept persistent" : "Storage may be cleared by the browser");
            }, function() {});
        }
    } catch (e) {
    }
});
// clang-format on

// Takes a malloc'd reason (or null) and frees it.
bool Taken(char* reason, std::string& error) {
    if (!reason) {
        return true;
    }
    error = reason;
    std::free(reason);
    return false;
}

}  // namespace

namespace eng {

std::string WebPageStorage::Unavailable() const {
    std::string why;
    Taken(qf_storage_unavailable(), why);
    return why;
}

std::optional<std::string> WebPageStorage::Get(const std::string& name) {
    int size = 0;
    char* bytes = qf_storage_get(name.c_str(), &size);
    if (!bytes) {
        return std::nullopt;
    }
    std::string value(bytes, static_cast<size_t>(size));
    std::free(bytes);
    return value;
}

bool WebPageStorage::Set(const std::string& name, const std::string& value, std::string& error) {
    return Taken(qf_storage_set(name.c_str(), value.data(), static_cast<int>(value.size())), error);
}

void WebPageStorage::Remove(const std::string& name) {
    qf_storage_remove(name.c_str());
}

bool WebPageStorage::Copy(const std::string& from, const std::string& to, std::string& error) {
    return Taken(qf_storage_copy(from.c_str(), to.c_str()), error);
}

void WebPageStorage::RequestPersistence() {
    qf_storage_persist();
}

}  // namespace eng
