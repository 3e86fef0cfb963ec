#pragma once
#include "engine/platform/AppOptions.hpp"
#include "engine/platform/GameSummary.hpp"

namespace eng {
class Engine;
}

namespace content {

// Registers every scene of the game under its build index and lets the game set the figures a
// headless run reports. The start-up calls it once, before loading scene 0.
void RegisterScenes(eng::Engine& engine, const eng::AppOptions& options,
                    eng::SummaryProvider& summary);

}  // namespace content
