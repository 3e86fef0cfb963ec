/*
 * Checks that a link starts with a lower-case http or https scheme before SDL passes it to the
 * system. Open calls IsWebAddress first and logs a refusal or an SDL failure.
 */
#include "engine/platform/UrlOpener.hpp"

#include "engine/core/Log.hpp"

#include <SDL.h>
#include <fmt/format.h>

namespace eng {

bool UrlOpener::IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (url.rfind("https://", 0) == 0) {
        rest = url.substr(8);
    } else if (url.rfind("http://", 0) == 0) {
        rest = url.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest[0] == '/') {
        return false;
    }
    for (char c : url) {
        // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and count as control
        // characters.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) {
            return false;
        }
    }
    return true;
}

void UrlOpener::Open(const std::string& url, Log& log) {
    if (!IsWebAddress(url)) {
        log.Write(
            fmt::format("Not opening link {}: only http and https addresses are opened", url));
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        log.Write(fmt::format("Could not open link {}: {}", url, SDL_GetError()));
    }
}

}  // namespace eng
