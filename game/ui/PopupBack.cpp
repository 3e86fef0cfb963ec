/*
 * Runs the popup's onBack callback, or does nothing when it is empty.
 */
#include "game/ui/PopupBack.hpp"

namespace qf {

void PopupBack::Back() {
    if (onBack) {
        onBack();
    }
}

}  // namespace qf
