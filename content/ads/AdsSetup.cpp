/*
 * Creates the shared advertising wrapper on demand and works out its settings. Ensure returns an
 * existing wrapper untouched; otherwise it takes settings fixed by the run's options, or reads
 * them from file and environment, and builds the presenter, service and wrapper in that order.
 */
#include "content/ads/AdsSetup.hpp"

#include "content/ads/HouseAdvert.hpp"
#include "engine/ads/SimulatedAdService.hpp"
#include "engine/core/Engine.hpp"
#include "engine/platform/AppOptions.hpp"
#include "game/ads/AdWrapper.hpp"

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace content {

qf::AdWrapper* AdsSetup::Ensure(eng::Engine& engine) {
    if (qf::AdWrapper* existing = qf::AdWrapper::Instance()) {
        return existing;
    }
    return Ensure(engine, LoadSettings(engine));
}

// Settings passed here count only on the creating call; with a wrapper already present they are
// ignored.
qf::AdWrapper* AdsSetup::Ensure(eng::Engine& engine, const eng::AdSettings& settings) {
    if (qf::AdWrapper* existing = qf::AdWrapper::Instance()) {
        return existing;
    }
    auto presenter = std::make_unique<HouseAdvert>(engine);
    // The service keeps a raw pointer to the presenter, so the presenter must exist first and
    // outlive its use. Moving the owning pointers into the wrapper does not change that address.
    auto service = std::make_unique<eng::SimulatedAdService>(settings, presenter.get());
    return qf::AdWrapper::Ensure(engine, settings, std::move(service), std::move(presenter));
}

std::string AdsSetup::SettingsPath(const std::string& savePath) {
    if (savePath.empty()) {
        return {};
    }
    // "saves/yard.json" gives "saves/settings.json", and a bare "yard.json" gives "settings.json".
    const size_t slash = savePath.find_last_of('/');
    return slash == std::string::npos ? std::string("settings.json")
                                      : savePath.substr(0, slash + 1) + "settings.json";
}

eng::AdSettings AdsSetup::LoadSettings(eng::Engine& engine) {
    if (const std::optional<eng::AdSettings>& fixed = eng::AppOptions::Current().adSettings) {
        return *fixed;
    }
    return ReadSettings(engine.log);
}

eng::AdSettings AdsSetup::ReadSettings(eng::Log& log) {
    const eng::AppOptions& options = eng::AppOptions::Current();
    eng::AdSettings settings;
    settings.autoClose = options.headless;
    try {
        // Loaded into a separate object, so an exception halfway leaves the defaults whole.
        eng::AdSettings loaded = eng::AdSettings::Load(
            SettingsPath(options.savePath), [](const char* name) { return std::getenv(name); });
        // The file and the environment decide; otherwise a headless run closes by itself.
        if (!std::getenv("QF_AD_AUTO_CLOSE")) {
            loaded.autoClose = settings.autoClose || loaded.autoClose;
        }
        settings = loaded;
    } catch (const std::runtime_error& error) {
        log.Write(std::string("Advertising settings ignored: ") + error.what());
    }
    return settings;
}

}  // namespace content
