#pragma once
#include "engine/platform/AppOptions.hpp"
#include "engine/scene/Component.hpp"

#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace content {

// Opens one popup by name for a screenshot (--popup NAME), the way its own button or the game
// opens it, shortly before the run ends so that the picture shows it done sliding in.
class PopupShot : public eng::Component {
public:
    static constexpr double kLeadSeconds = 2.0;

    // A name --popup takes and what opens that popup in play.
    struct Entry {
        const char* name;
        const char* openedBy;
        void (*open)(eng::Engine& engine);
    };
    static const std::vector<Entry>& Entries();
    static const Entry* Find(const std::string& name);
    // "PopupAds, PopupCaptain, ..." for the messages.
    static std::string Names();

    // Adds the opener to the yard when the run asks for a popup; null otherwise.
    static PopupShot* Attach(eng::Engine& engine, const eng::AppOptions& options);

    void LateUpdate() override;

private:
    const Entry* entry = nullptr;
    // Unscaled game seconds since the start at which it opens.
    double at = 0.0;
    bool done = false;
};

}  // namespace content
