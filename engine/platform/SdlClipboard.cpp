#include "engine/platform/SdlClipboard.hpp"

#include <SDL.h>

namespace eng {

void SdlClipboard::StartWrite(const std::string& text, int ticket) {
    Result result;
    result.ok = SDL_SetClipboardText(text.c_str()) == 0;
    if (!result.ok) {
        result.error = SDL_GetError();
    }
    Finish(ticket, std::move(result));
}

void SdlClipboard::StartRead(int ticket, const std::string&) {
    Result result;
    // SDL gives an empty text, not an error, for an empty clipboard.
    if (char* text = SDL_GetClipboardText()) {
        result.ok = true;
        result.text = text;
        SDL_free(text);
    } else {
        result.error = SDL_GetError();
    }
    Finish(ticket, std::move(result));
}

}  // namespace eng
