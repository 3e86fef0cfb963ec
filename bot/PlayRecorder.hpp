#pragma once
#include "bot/InputRecord.hpp"
#include "engine/core/LocalClock.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace eng {
class Engine;
class KeyValueStore;
}  // namespace eng

namespace bot {

// Records a person's own session, windowed or headless, so that BotRun::Replay plays it back
// to the same save: the save and seed it began with, every input event the platform fed the
// engine (with the frame it came before), every reading of the clock (a person's clock runs
// on its own, so its readings are kept rather than rebuilt), the pauses, the screen size and
// the advertising settings (read once here and fixed in the run's options for its game).
class PlayRecorder {
public:
    // Attaches to the engine before its first scene loads: the engine's clock is read through
    // the recorder from now on and its input reports to it. `store` is the save as it is now.
    PlayRecorder(eng::Engine& engine, const eng::KeyValueStore& store, uint64_t seed);
    ~PlayRecorder();
    PlayRecorder(const PlayRecorder&) = delete;
    PlayRecorder& operator=(const PlayRecorder&) = delete;

    // The application went to the background (true) or came back, after the engine's hooks.
    void Paused(bool paused);
    // Ends the recording at the frame reached (after the quit hooks, which read the clock too);
    // nothing is recorded after it.
    void End();
    // Ends it and writes it.
    bool Finish(const std::string& path, std::string& error);

    const InputRecord& Record() const { return record; }

private:
    // The platform's clock, each reading kept.
    class Clock final : public eng::LocalClock {
    public:
        Clock(const eng::LocalClock& inner, PlayRecorder& owner) : inner(inner), owner(owner) {}
        eng::DateTime Now() const override;

    private:
        const eng::LocalClock& inner;
        PlayRecorder& owner;
    };

    void Push(InputRecord::Event event);
    // A screen of another size than the last one recorded is recorded, before the step at
    // `frame` + 1 (a window resized between two steps).
    void NoteScreen(long long frame);

    eng::Engine& engine;
    // The run's advertising settings before the recorder fixed them, given back at its end.
    std::optional<eng::AdSettings> adSettingsBefore;
    eng::LocalClock* platformClock;
    Clock clock;
    InputRecord record;
    // Expires with the recorder, so the engine's step handler then does nothing.
    std::shared_ptr<PlayRecorder*> self;
    int width = 0;
    int height = 0;
    bool ended = false;
};

}  // namespace bot
