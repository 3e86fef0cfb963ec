#pragma once
#include "engine/core/Engine.hpp"
#include "engine/core/GameSummary.hpp"
#include "engine/scene/GameObject.hpp"

namespace eng {

// A game component that knows some of the figures a headless run ends with. The start-up asks
// every live one when the run ends, so the figures come from the objects that hold them and
// nothing outlives its scene. Header only: the game's libraries implement it without SDL.
class SummaryProvider {
public:
    virtual ~SummaryProvider() = default;
    // Sets the fields this component knows and leaves the others alone.
    virtual void FillSummary(GameSummary& summary) const = 0;

    // The figures of every live provider in the engine, in object order; zeros when none.
    static GameSummary Collect(const Engine& engine) {
        GameSummary summary;
        for (const auto& object : engine.Objects()) {
            if (!object->IsAlive() || object->IsDestroyRequested()) {
                continue;
            }
            for (const auto& component : object->Components()) {
                if (const auto* provider = dynamic_cast<const SummaryProvider*>(component.get())) {
                    provider->FillSummary(summary);
                }
            }
        }
        return summary;
    }
};

}  // namespace eng
