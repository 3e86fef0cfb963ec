/*
 * Splits the alignment's number into a column (remainder by 3) and a row (quotient by 3):
 * MiddleRight is 5, so it gives 1 across and 0.5 up.
 */
#include "engine/ui/Text.hpp"

namespace eng {

float Text::HorizontalAlign() const {
    switch (static_cast<int>(alignment) % 3) {
        case 0:
            return 0.0f;
        case 1:
            return 0.5f;
        default:
            return 1.0f;
    }
}

float Text::VerticalAlign() const {
    switch (static_cast<int>(alignment) / 3) {
        case 0:
            return 1.0f;
        case 1:
            return 0.5f;
        default:
            return 0.0f;
    }
}

}  // namespace eng
