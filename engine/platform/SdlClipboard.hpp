#pragma once
#include "engine/core/Clipboard.hpp"

namespace eng {

// The desktop's clipboard through SDL; needs SDL's video started (a window is open).
class SdlClipboard final : public Clipboard {
protected:
    void StartWrite(const std::string& text, int ticket) override;
    void StartRead(int ticket, const std::string& askFor) override;
};

}  // namespace eng
