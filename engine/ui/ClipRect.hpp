#pragma once
#include "engine/scene/Component.hpp"

namespace eng {

// Clips what is drawn below its object (and the pointer hits on it) to its object's rectangle,
// as a scroll view's viewport does.
class ClipRect : public Component {};

}  // namespace eng
