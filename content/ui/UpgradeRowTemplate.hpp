#pragma once
#include "engine/scene/Prefab.hpp"

namespace content {

// The template of one upgrade row: icon, title, level, the workers' progress bar and the buy
// button with its count and price, wired to the row's UpgradeController.
class UpgradeRowTemplate {
public:
    static constexpr float kWidth = 960.0f;
    static constexpr float kHeight = 175.0f;
    static eng::Prefab Make();
};

}  // namespace content
