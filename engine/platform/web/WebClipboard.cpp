#include "engine/platform/web/WebClipboard.hpp"

#include <emscripten.h>

namespace {

// Each request ends in one call of _qf_web_clipboard_done(ticket, ok, text, error, byHand); the
// texts are the page's to free.
// The JavaScript inside is not C++: the formatter leaves it as written.
// clang-format off
EM_JS(void, qf_clipboard_write, (int ticket, const char* text), {
    var value = UTF8ToString(text);
    var report = function(ok, error, byHand) {
        // The length is in bytes and leaves out the closing zero, hence the extra one: "é" takes 2
        // bytes, so 3 are allocated.
        var n = lengthBytesUTF8(error) + 1;
        var e = _malloc(n);
        stringToUTF8(error, e, n);
        _qf_web_clipboard_done(ticket, ok ? 1 : 0, 0, e, byHand ? 1 : 0);
        _free(e);
    };
    var byHand = function(reason) {
        // The browser's own box shows the text, selected, to copy.
        try {
            // What the player does in the box is not known, so closing it counts as done by hand;
            // a box that throws reports the reason instead.
            window.prompt("Copy your save code:", value);
            report(true, "", true);
        } catch (e) {
            report(false, reason, false);
        }
    };
    var refused = function(e) {
        byHand("the browser did not allow it (" + String((e && e.name) || e) + ")");
    };
    try {
        if (!navigator.clipboard || !navigator.clipboard.writeText) {
            byHand("this browser keeps its clipboard from pages");
            return;
        }
        // The refusal handler is the second argument of then, not a later catch, so an exception
        // inside the report cannot lead to a second report for the ticket.
        navigator.clipboard.writeText(value).then(function() { report(true, "", false); }, refused);
    } catch (e) {
        refused(e);
    }
});
// clang-format on

// The JavaScript inside is not C++: the formatter leaves it as written.
// clang-format off
EM_JS(void, qf_clipboard_read, (int ticket, const char* askFor), {
    var ask = UTF8ToString(askFor);
    var put = function(s) {
        var n = lengthBytesUTF8(s) + 1;
        var p = _malloc(n);
        stringToUTF8(s, p, n);
        return p;
    };
    var report = function(ok, text, error, byHand) {
        var t = put(text);
        var e = put(error);
        _qf_web_clipboard_done(ticket, ok ? 1 : 0, t, e, byHand ? 1 : 0);
        _free(t);
        _free(e);
    };
    var byHand = function(reason) {
        // The browser's own box takes the text pasted in; cancelled, the refusal stands.
        var text = null;
        try {
            text = window.prompt(ask, "");
        } catch (e) {
            text = null;
        }
        if (text === null) {
            report(false, "", reason, false);
        } else {
            report(true, text, "", true);
        }
    };
    var refused = function(e) {
        byHand("the browser did not allow it (" + String((e && e.name) || e) + ")");
    };
    try {
        if (!navigator.clipboard || !navigator.clipboard.readText) {
            byHand("this browser keeps its clipboard from pages");
            return;
        }
        navigator.clipboard.readText().then(function(text) { report(true, text, "", false); },
                                            refused);
    } catch (e) {
        refused(e);
    }
});
// clang-format on

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void qf_web_clipboard_done(int ticket, int ok, const char* text,
                                                const char* error, int byHand) {
    // The browser may answer after the clipboard object is gone; the report is then dropped.
    if (eng::WebClipboard* clipboard = eng::WebClipboard::Active()) {
        clipboard->Done(ticket, ok != 0, text, error, byHand != 0);
    }
}
}

namespace eng {

WebClipboard* WebClipboard::active = nullptr;

WebClipboard::WebClipboard() {
    active = this;
}

WebClipboard::~WebClipboard() {
    // A newer instance may have taken the place already, and must keep it.
    if (active == this) {
        active = nullptr;
    }
}

void WebClipboard::Done(int ticket, bool ok, const char* text, const char* error, bool byHand) {
    Result result;
    result.ok = ok;
    // A write reports a null text. The strings are copied here because the page frees its buffers
    // as soon as this call returns.
    result.text = text ? text : "";
    result.error = error ? error : "";
    result.byHand = byHand;
    Finish(ticket, std::move(result));
}

// The text need not outlive the call, as the page copies it first. If the prompt is used at once,
// Done runs before this returns; otherwise it runs later.
void WebClipboard::StartWrite(const std::string& text, int ticket) {
    qf_clipboard_write(ticket, text.c_str());
}

void WebClipboard::StartRead(int ticket, const std::string& askFor) {
    qf_clipboard_read(ticket, askFor.c_str());
}

}  // namespace eng
