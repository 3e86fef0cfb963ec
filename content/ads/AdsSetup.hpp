#pragma once
#include "engine/ads/AdSettings.hpp"

#include <string>

namespace eng {
class Engine;
class Log;
}  // namespace eng

namespace qf {
class AdWrapper;
}

namespace content {

// Brings up the game's advertising: the local service with the house advert as what it shows,
// behind the one wrapper every scene shares.
class AdsSetup {
public:
    // The wrapper, created on first call with the settings of this run; later calls (every
    // yard load) return the same one.
    static qf::AdWrapper* Ensure(eng::Engine& engine);
    static qf::AdWrapper* Ensure(eng::Engine& engine, const eng::AdSettings& settings);

    // The settings of this run: the ones its options fixed (a recorded session or a replay),
    // else what ReadSettings finds.
    static eng::AdSettings LoadSettings(eng::Engine& engine);
    // The defaults (closing adverts by themselves in a headless run, where nobody presses
    // close), then "settings.json" beside the save, then the environment. A bad value is
    // logged and the defaults stand.
    static eng::AdSettings ReadSettings(eng::Log& log);
    // Where LoadSettings looks for the file: the folder of the save path.
    static std::string SettingsPath(const std::string& savePath);
};

}  // namespace content
