#pragma once
#include "engine/core/Clipboard.hpp"

namespace eng {

// The browser's clipboard. Browsers ask the player, or refuse pages the clipboard outright (no
// secure page, an old browser, a denied permission): then the browser's own text box takes its
// place, showing the text to copy, or taking the text pasted in.
class WebClipboard final : public Clipboard {
public:
    WebClipboard();
    ~WebClipboard() override;
    WebClipboard(const WebClipboard&) = delete;
    WebClipboard& operator=(const WebClipboard&) = delete;

    // The page's report on a request (through qf_web_clipboard_done).
    void Done(int ticket, bool ok, const char* text, const char* error, bool byHand);
    // The clipboard the page reports to; null when there is none.
    static WebClipboard* Active() { return active; }

protected:
    void StartWrite(const std::string& text, int ticket) override;
    void StartRead(int ticket, const std::string& askFor) override;

private:
    static WebClipboard* active;
};

}  // namespace eng
