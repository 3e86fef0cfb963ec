#pragma once
#include <string>
#include <string_view>

namespace eng {

class Log;

// Opens links (the store page of the rate screen) in the system's browser. Only plain web
// addresses are handed on: a link is a setting that may come from a file, and the browser
// launcher would otherwise open local files or other handlers just as readily.
class UrlOpener {
public:
    // http:// or https:// followed by a host, without spaces or control characters.
    static bool IsWebAddress(std::string_view url);
    // Opens a web address through SDL; anything else, or a failure, is only logged.
    static void Open(const std::string& url, Log& log);
};

}  // namespace eng
