/*
 * Keeps the battery saver choice in the engine's frame policy and mirrors it in the key-value
 * store, from which Load restores it.
 */
#include "game/settings/BatterySaver.hpp"

#include "engine/core/Engine.hpp"
#include "engine/store/KeyValueStore.hpp"

namespace qf {

namespace {
// Differs from the 0 and 1 that Toggle stores, so a missing key or store means automatic.
constexpr int kUnset = -1;
}  // namespace

void BatterySaver::Load(eng::Engine& engine) {
    using Saver = eng::FramePolicy::Saver;
    const int stored = engine.store ? engine.store->GetInt(kKey, kUnset) : kUnset;
    engine.framePolicy.saver =
        stored == kUnset ? Saver::Automatic : (stored != 0 ? Saver::On : Saver::Off);
}

bool BatterySaver::IsOn(const eng::Engine& engine) {
    return engine.framePolicy.SaverOn();
}

void BatterySaver::Toggle(eng::Engine& engine) {
    using Saver = eng::FramePolicy::Saver;
    // Flips what is in effect, so an automatic saver that is on becomes a chosen Off.
    const bool on = !IsOn(engine);
    engine.framePolicy.saver = on ? Saver::On : Saver::Off;
    if (engine.store) {
        engine.store->SetInt(kKey, on ? 1 : 0);
    }
}

}  // namespace qf
