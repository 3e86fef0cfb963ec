#include "engine/platform/web/WebPage.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <sstream>

namespace {

// The JavaScript inside is not C++: the formatter leaves it as written.
// clang-format off
EM_JS(void, qf_page_place_canvas, (double x, double y, double w, double h), {
    var canvas = document.getElementById("canvas");
    canvas.style.left = x + "px";
    canvas.style.top = y + "px";
    canvas.style.width = w + "px";
    canvas.style.height = h + "px";
});
// clang-format on

// The JavaScript inside is not C++: the formatter leaves it as written.
// clang-format off
EM_JS(void, qf_page_show_game, (), {
    if (window.quayforgePage) {
        window.quayforgePage.started();
    }
});
// clang-format on

// The JavaScript inside is not C++: the formatter leaves it as written.
// clang-format off
EM_JS(void, qf_page_message, (const char* text), {
    if (window.quayforgePage) {
        window.quayforgePage.message(UTF8ToString(text));
    }
});
// clang-format on

// "name=value" pairs of the address, one a line, for the allowed names only. Recording and
// replaying name no file in a page: their recordings go through the page's script.
// The JavaScript inside is not C++: the formatter leaves it as written.
// clang-format off
EM_JS(char*, qf_page_query, (), {
    var allowed = ["seed", "skip-tutorial", "reset", "demo", "record", "replay"];
    var lines = [];
    new URLSearchParams(window.location.search).forEach(function(value, name) {
        if (allowed.indexOf(name) >= 0) {
            lines.push("--" + name);
            if (name === "record" || name === "replay") {
                lines.push("page");
            } else if (value !== "") {
                lines.push(value);
            }
        }
    });
    var text = lines.join("\n");
    var bytes = lengthBytesUTF8(text) + 1;
    var out = _malloc(bytes);
    stringToUTF8(text, out, bytes);
    return out;
});
// clang-format on

// The JavaScript inside is not C++: the formatter leaves it as written.
// clang-format off
EM_JS(int, qf_page_open_link, (const char* address), {
    var url;
    try {
        url = new URL(UTF8ToString(address));
    } catch (e) {
        return 0;
    }
    if (url.protocol !== "https:" && url.protocol !== "http:") {
        return 0;
    }
    window.open(url.href, "_blank", "noopener");
    return 1;
});
// clang-format on

// The JavaScript inside is not C++: the formatter leaves it as written.
// clang-format off
EM_JS(void, qf_page_listen, (), {
    // The back gesture leaves the page unless there is an entry of our own to go back from:
    // one is pushed at start and again after each back, which the game reads as its back key.
    try {
        history.replaceState({quayforge: "base"}, "");
        history.pushState({quayforge: "game"}, "");
    } catch (e) {
    }
    window.addEventListener("popstate", function() {
        try {
            history.pushState({quayforge: "game"}, "");
        } catch (e) {
        }
        _qf_web_back();
    });
    window.addEventListener("pagehide", function() { _qf_web_pagehide(); });
    window.addEventListener("pageshow", function(event) {
        if (event.persisted) {
            _qf_web_pageshow();
        }
    });
    // No menu, selection or page zoom over the game.
    var stop = function(event) { event.preventDefault(); };
    document.addEventListener("contextmenu", stop);
    document.addEventListener("selectstart", stop);
    document.addEventListener("gesturestart", stop);
    document.addEventListener("dblclick", stop);
});
// clang-format on

}  // namespace

namespace eng {

glm::vec2 WebPage::SafeAreaSize() {
    double w = 0.0;
    double h = 0.0;
    emscripten_get_element_css_size("#safe", &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void WebPage::PlaceCanvas(glm::vec2 offset, glm::vec2 size) {
    qf_page_place_canvas(offset.x, offset.y, size.x, size.y);
}

float WebPage::DevicePixelRatio() {
    return static_cast<float>(emscripten_get_device_pixel_ratio());
}

void WebPage::ShowGame() {
    qf_page_show_game();
}

void WebPage::ShowMessage(const std::string& text) {
    qf_page_message(text.c_str());
}

std::vector<std::string> WebPage::QueryArguments() {
    char* text = qf_page_query();
    std::vector<std::string> args;
    std::istringstream lines(text);
    std::free(text);
    std::string line;
    while (std::getline(lines, line)) {
        args.push_back(line);
    }
    return args;
}

bool WebPage::OpenLink(const std::string& url) {
    return qf_page_open_link(url.c_str()) != 0;
}

void WebPage::ListenToPage() {
    qf_page_listen();
}

}  // namespace eng
