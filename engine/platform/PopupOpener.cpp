/*
 * Adds a late handler to the engine that, once unscaled time reaches the given second, activates
 * the first live object with the given name and logs the result.
 */
#include "engine/platform/PopupOpener.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"

#include <fmt/format.h>

namespace eng {

void PopupOpener::Install(Engine& engine, std::string name, double seconds) {
    // The closure owns the name and the done flag, so it outlives this call and separate installs
    // do not affect each other.
    engine.lateHandlers.push_back([name = std::move(name), seconds, done = false](
                                      Engine& e) mutable {
        if (done || e.time.unscaledTime < seconds) {
            return;
        }
        for (const auto& object : e.Objects()) {
            if (object->IsAlive() && !object->IsDestroyRequested() && object->name == name) {
                object->SetActive(true);
                e.log.Write(fmt::format("Opened {} for the screenshot", name));
                done = true;
                return;
            }
        }
        // A misspelt name would otherwise give a screenshot without the popup and no word why.
        e.log.Write(fmt::format("No object named {} to open for the screenshot", name));
        done = true;
    });
}

}  // namespace eng
