#include "engine/platform/web/WebCanvas.hpp"

#include "engine/platform/web/WebPage.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <algorithm>
#include <cmath>

namespace {

// The safe area's top left corner in the page.
// The JavaScript inside is not C++: the formatter leaves it as written.
// clang-format off
EM_JS(double, qf_safe_left, (), { return document.getElementById("safe").getBoundingClientRect().left; });
EM_JS(double, qf_safe_top, (), { return document.getElementById("safe").getBoundingClientRect().top; });
// clang-format on

}  // namespace

namespace eng {

bool WebCanvas::Create(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // The renderer multisamples the world itself and smooths the UI's edges in its shader.
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle =
        emscripten_webgl_create_context("#canvas", &attributes);
    if (handle <= 0) {
        error = "this browser has no WebGL2";
        return false;
    }
    if (emscripten_webgl_make_context_current(handle) != EMSCRIPTEN_RESULT_SUCCESS) {
        error = "the WebGL2 context could not be made current";
        return false;
    }
    context = static_cast<int>(handle);
    Layout();
    return true;
}

bool WebCanvas::Layout() {
    const glm::vec2 area = WebPage::SafeAreaSize();
    const float device = WebPage::DevicePixelRatio();
    // The UI is drawn at every pixel of the screen, so its text stays sharp; the governor
    // thins out the world's pixels instead.
    const float wanted = device > 0.0f ? std::min(device, maxRatio) : 1.0f;
    worldScale = std::min(1.0f, governor.Ratio(device) / wanted);
    if (area == safeArea && wanted == ratio) {
        return false;
    }
    safeArea = area;
    ratio = wanted;
    layout = PageLayout::Fit(area);
    WebPage::PlaceCanvas(layout.offset, layout.size);
    origin = glm::vec2(static_cast<float>(qf_safe_left()), static_cast<float>(qf_safe_top())) +
             layout.offset;
    glm::ivec2 pixels(std::max(1, static_cast<int>(std::lround(layout.size.x * ratio))),
                      std::max(1, static_cast<int>(std::lround(layout.size.y * ratio))));
    if (pixels != drawable) {
        drawable = pixels;
        emscripten_set_canvas_element_size("#canvas", drawable.x, drawable.y);
    }
    return true;
}

}  // namespace eng
