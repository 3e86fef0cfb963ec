/*
 * Stands between the engine and its platform while a session is played. The constructor first
 * copies the starting state into the record, then puts in the recording clock, the input hook and
 * a step handler. Clock readings, input and pauses then pass through Push, which stamps them with
 * the current frame; size changes pass through NoteScreen, which is told its frame. End closes the
 * list, Finish writes it, and the destructor hands back the clock and the advertising settings.
 */
#include "bot/PlayRecorder.hpp"

#include "content/ads/AdsSetup.hpp"
#include "engine/core/Engine.hpp"
#include "engine/platform/AppOptions.hpp"
#include "engine/store/KeyValueStore.hpp"

#include <stdexcept>

namespace bot {

eng::DateTime PlayRecorder::Clock::Now() const {
    const eng::DateTime now = inner.Now();
    InputRecord::Event e;
    e.kind = InputRecord::Kind::Clock;
    e.ms = now.ToMilliseconds();
    owner.Push(e);
    // What the game sees is what was kept: whole milliseconds.
    return eng::DateTime::FromMilliseconds(e.ms);
}

PlayRecorder::PlayRecorder(eng::Engine& e, const eng::KeyValueStore& store, uint64_t seed)
    : engine(e), platformClock(e.clock), clock(*e.clock, *this) {
    if (!platformClock) {
        throw std::logic_error("PlayRecorder: the engine has no clock to record");
    }
    eng::AppOptions options = eng::AppOptions::Current();
    // Taken before the options change below, since the destructor puts this value back, even an
    // empty one.
    adSettingsBefore = options.adSettings;
    if (!options.adSettings) {
        // Read once and kept: the game plays with what the recording says.
        options.adSettings = content::AdsSetup::ReadSettings(engine.log);
        eng::AppOptions::SetCurrent(options);
    }
    record.ads = *options.adSettings;
    record.seed = seed;
    // Read from the platform's clock before the swap below, so the start does not become a Clock
    // event itself.
    record.start = platformClock->Now();
    record.skipTutorial = options.skipTutorial;
    record.headless = options.headless;
    record.recordedClock = true;
    record.screen = {engine.screen.width, engine.screen.height};
    record.save = store.Entries();
    width = engine.screen.width;
    height = engine.screen.height;
    engine.clock = &clock;
    engine.input.onFeed = [this](const eng::InputFeed& feed) {
        // The size goes in before the input, so a playback has the new layout when the tap
        // arrives.
        NoteScreen(engine.time.frameCount);
        Push(InputRecord::FromFeed(feed));
    };
    // Each step looks at the screen first: a resize without a tap still changes the layout
    // and the camera's view from that step on.
    self = std::make_shared<PlayRecorder*>(this);
    // First in the list, so the size is noted ahead of the other handlers. With frameCount at 12
    // the change is kept under frame 11, before that step.
    engine.pointerHandlers.insert(engine.pointerHandlers.begin(),
                                  [weak = std::weak_ptr<PlayRecorder*>(self)](eng::Engine& e) {
                                      if (auto owner = weak.lock(); owner && *owner) {
                                          (*owner)->NoteScreen(e.time.frameCount - 1);
                                      }
                                  });
}

PlayRecorder::~PlayRecorder() {
    eng::AppOptions options = eng::AppOptions::Current();
    options.adSettings = adSettingsBefore;
    eng::AppOptions::SetCurrent(options);
    engine.input.onFeed = nullptr;
    // A clock someone else has put in since then stays.
    if (engine.clock == &clock) {
        engine.clock = platformClock;
    }
}

void PlayRecorder::Push(InputRecord::Event event) {
    if (ended) {
        return;
    }
    event.frame = engine.time.frameCount;
    record.events.push_back(event);
}

void PlayRecorder::NoteScreen(long long frame) {
    if (ended || (engine.screen.width == width && engine.screen.height == height)) {
        return;
    }
    width = engine.screen.width;
    height = engine.screen.height;
    InputRecord::Event e;
    e.frame = frame;
    e.kind = InputRecord::Kind::Screen;
    e.screen = {width, height};
    // Added directly, because Push would overwrite the caller's frame with the current one.
    record.events.push_back(e);
}

void PlayRecorder::Paused(bool paused) {
    NoteScreen(engine.time.frameCount);
    InputRecord::Event e;
    e.kind = paused ? InputRecord::Kind::Pause : InputRecord::Kind::Resume;
    Push(e);
}

void PlayRecorder::End() {
    if (ended) {
        return;
    }
    InputRecord::Event e;
    e.kind = InputRecord::Kind::End;
    // Pushed before the flag is set, as Push drops whatever comes once ended is true.
    Push(e);
    ended = true;
}

bool PlayRecorder::Finish(const std::string& path, std::string& error) {
    End();
    return record.Write(path, error);
}

}  // namespace bot
