// The quayforge binary: the desktop game, the headless runner and the save printer.
#include "app/GameDrawing.hpp"
#include "app/GameRun.hpp"
#include "bot/BotCommand.hpp"
#include "content/scenes/AssetPath.hpp"
#include "content/ui/PopupShot.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SystemClock.hpp"
#include "engine/platform/AssetLocator.hpp"
#include "engine/platform/CommandLine.hpp"
#include "engine/platform/DisplayCheck.hpp"
#include "engine/platform/HeadlessLoop.hpp"
#include "engine/platform/LogFile.hpp"
#include "engine/platform/SaveTrace.hpp"
#include "engine/platform/StopSignal.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/MemoryBackend.hpp"
#include "engine/store/SaveLock.hpp"
#include "engine/store/SqliteBackend.hpp"
#include "game/core/SaveDump.hpp"
#include "game/core/SaveSnapshots.hpp"
#include "game/core/SaveTransfer.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// The exit codes for what the user can tell apart. 1 is left to a run that failed: main returns it
// for an exception, and Play for a save, recording or screenshot that was not written.
constexpr int kExitUsage = 2;
// Also returned when the file named for an import cannot be read.
constexpr int kExitNoSave = 3;
// Wider than its name: unreadable and newer saves, an import code that does not decode and a
// snapshot that cannot be restored end with it too.
constexpr int kExitDamaged = 4;

// When main began: the start of the "first frame" figure.
std::chrono::steady_clock::time_point processStart;

// Counts from `processStart`, which main sets before anything else; a call before that would
// measure from the clock's own zero.
double MillisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                     processStart)
        .count();
}

// Prints the save without starting the game and without changing anything on disk. A missing,
// damaged or unreadable save is said so on stderr, with a non-zero exit.
int PrintSave(const std::string& path) {
    const eng::SqliteBackend::ReadOnlyResult read = eng::SqliteBackend::ReadOnly(path);
    // Every result but Ok returns from the switch, so the code below has entries to work on.
    switch (read.result) {
        case eng::SqliteBackend::ReadResult::Ok:
            break;
        case eng::SqliteBackend::ReadResult::Missing:
            std::fprintf(stderr, "quayforge: no save at %s\n", path.c_str());
            return kExitNoSave;
        case eng::SqliteBackend::ReadResult::Damaged:
            std::fprintf(stderr,
                         "quayforge: the save %s is damaged (%s); it was left as it is. The game "
                         "moves it aside when it next starts on it\n",
                         path.c_str(), read.problem.c_str());
            return kExitDamaged;
        case eng::SqliteBackend::ReadResult::Unreadable:
            std::fprintf(stderr, "quayforge: cannot read the save: %s\n", read.problem.c_str());
            return kExitDamaged;
        case eng::SqliteBackend::ReadResult::Newer:
            std::fprintf(stderr,
                         "quayforge: the save %s needs a newer version of the game (%s); it was "
                         "left as it is\n",
                         path.c_str(), read.problem.c_str());
            return kExitDamaged;
    }
    eng::Log quiet;
    quiet.Capture(false, false);
    // The store is built over the entries already read, held in memory, so nothing done to it
    // reaches the file.
    eng::KeyValueStore store(std::make_unique<eng::MemoryBackend>(read.entries), quiet);
    for (const std::string& line : qf::SaveDump::Lines(store)) {
        std::printf("%s\n", line.c_str());
    }
    // Bad rows do not stop the printing: the readable lines have gone to stdout by now, the bad
    // keys are named on stderr, and even one of them makes the exit code 4.
    for (const std::string& key : read.badRows) {
        std::fprintf(stderr, "quayforge: the stored value of '%s' cannot be read\n", key.c_str());
    }
    return read.badRows.empty() ? 0 : kExitDamaged;
}

// Runs a tool that only prints on the save, read without changing anything; a missing or
// unreadable save is told on stderr and its exit code returned instead.
int WithSaveForTool(const std::string& path,
                    const std::function<int(const eng::KeyValueStore&)>& tool) {
    const eng::SqliteBackend::ReadOnlyResult read = eng::SqliteBackend::ReadOnly(path);
    if (read.result == eng::SqliteBackend::ReadResult::Missing) {
        std::fprintf(stderr, "quayforge: no save at %s\n", path.c_str());
        return kExitNoSave;
    }
    // Damaged, unreadable and newer saves share one message here, unlike in PrintSave, and the
    // tool is not called for them.
    if (read.result != eng::SqliteBackend::ReadResult::Ok) {
        std::fprintf(stderr, "quayforge: cannot read the save %s: %s\n", path.c_str(),
                     read.problem.c_str());
        return kExitDamaged;
    }
    eng::Log quiet;
    quiet.Capture(false, false);
    const eng::KeyValueStore store(std::make_unique<eng::MemoryBackend>(read.entries), quiet);
    return tool(store);
}

// The save opened for a tool that changes it: locked against a running game, and writable.
std::unique_ptr<eng::KeyValueStore> OpenSaveForTool(const std::string& path, eng::Log& log,
                                                    std::unique_ptr<eng::SaveLock>& lock) {
    std::string error;
    // Taken before the backend opens the file. It is handed back through `lock` because the caller
    // must hold it for as long as it uses the store; callers declare it before the store, so the
    // store is closed first and the lock let go after.
    lock = eng::SaveLock::Acquire(path, error);
    if (!lock) {
        throw std::runtime_error(error);
    }
    auto backend = std::make_unique<eng::SqliteBackend>(path, log);
    // Stricter than playing, which goes on with any mode but Refused: a tool that could not write
    // its change would have done nothing.
    if (backend->GetMode() != eng::SqliteBackend::Mode::ReadWrite) {
        throw std::runtime_error(
            fmt::format("cannot change the save {}: {}", path, backend->Problem()));
    }
    return std::make_unique<eng::KeyValueStore>(std::move(backend), log);
}

int ExportSave(const std::string& path) {
    // Only the code goes to stdout, with problems on stderr, so the output can be sent to a file
    // that ImportSave reads back.
    return WithSaveForTool(path, [](const eng::KeyValueStore& store) {
        std::printf("%s\n", qf::SaveTransfer::Export(store).c_str());
        return 0;
    });
}

int ImportSave(const std::string& path, const std::string& codeOrFile, eng::Log& log) {
    std::string code = codeOrFile;
    // A save code has no slash: with one, or naming a file that is there, it is a file.
    std::error_code ec;
    // "saves/code.txt" counts as a file even when it is missing, so a mistyped path is reported as
    // unreadable and not as a bad code. "code.txt" is a file only if it exists, else it is decoded
    // as a code. The error code keeps the test from throwing on text that is no valid path, such
    // as a very long code.
    if (codeOrFile.find('/') != std::string::npos ||
        std::filesystem::is_regular_file(codeOrFile, ec)) {
        std::ifstream in(codeOrFile, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "quayforge: nothing imported: cannot read %s: %s\n",
                         codeOrFile.c_str(), std::strerror(errno));
            return kExitNoSave;
        }
        // The whole file: the decoder takes the code out of what surrounds it.
        code.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Decoded before the save is locked or opened, so a bad code leaves it untouched. Import below
    // is given the text again; `checked` serves for this test and for the number of keys in the
    // closing message.
    const qf::SaveTransfer::Decoded checked = qf::SaveTransfer::Decode(code);
    if (!checked.ok) {
        std::fprintf(stderr, "quayforge: nothing imported: %s\n", checked.error.c_str());
        return kExitDamaged;
    }
    std::unique_ptr<eng::SaveLock> lock;
    std::unique_ptr<eng::KeyValueStore> store = OpenSaveForTool(path, log, lock);
    eng::SystemClock clock;
    qf::SaveTransfer::Import(*store, code, clock.Now().ToIsoString());
    // The import is reported as done only once it has been written. The exception ends in main,
    // with exit code 1.
    if (!store->Flush()) {
        throw std::runtime_error(
            fmt::format("the import could not be written: {}", store->Problem()));
    }
    std::printf(
        "Imported the save code (%zu keys) into %s; the save it replaced is snapshot 1 "
        "(--restore-snapshot 1 brings it back)\n",
        checked.entries.size(), path.c_str());
    return 0;
}

int RestoreSnapshot(const std::string& path, int number, eng::Log& log) {
    // Number 0 asks for the list. That only reads, so it takes no lock and goes through the
    // read-only path; any other number changes the save and needs both the lock and a writable
    // store.
    if (number == 0) {
        return WithSaveForTool(path, [&path](const eng::KeyValueStore& store) {
            const std::vector<qf::SaveSnapshots::Info> list = qf::SaveSnapshots::List(store);
            if (list.empty()) {
                std::printf("No snapshots in %s yet: one is kept every ten minutes of play\n",
                            path.c_str());
            }
            for (const qf::SaveSnapshots::Info& info : list) {
                std::printf("%d  %s  money %s%s\n", info.number, info.when.c_str(),
                            fmt::format("{}", info.money).c_str(), info.sound ? "" : "  (damaged)");
            }
            return 0;
        });
    }
    std::unique_ptr<eng::SaveLock> lock;
    std::unique_ptr<eng::KeyValueStore> store = OpenSaveForTool(path, log, lock);
    std::string error;
    eng::SystemClock clock;
    // A snapshot that cannot be restored returns before the flush, with the reason on stderr.
    if (!qf::SaveSnapshots::Restore(*store, number, clock.Now().ToIsoString(), error)) {
        std::fprintf(stderr, "quayforge: nothing restored: %s\n", error.c_str());
        return kExitDamaged;
    }
    if (!store->Flush()) {
        throw std::runtime_error(
            fmt::format("the restored save could not be written: {}", store->Problem()));
    }
    std::printf(
        "Restored snapshot %d into %s; the save it replaced is snapshot 1 "
        "(--restore-snapshot 1 brings it back)\n",
        number, path.c_str());
    return 0;
}

// Runs the save tool the command line asks for; nothing when it asks for none.
std::optional<int> RunSaveTool(const eng::AppOptions& options, eng::Log& log) {
    // The first tool that matches is the only one that runs: with both print and import asked for,
    // the save is printed and nothing is imported.
    if (options.printSave) {
        return PrintSave(options.savePath);
    }
    if (options.exportSave) {
        return ExportSave(options.savePath);
    }
    if (!options.importSave.empty()) {
        return ImportSave(options.savePath, options.importSave, log);
    }
    // A flag of its own says that the option was given, since the number 0 already has a meaning.
    if (options.restoreSnapshot) {
        return RestoreSnapshot(options.savePath, options.restoreNumber, log);
    }
    // Not 0, which is what a tool that succeeded returns; an empty result lets Run go on to the
    // game.
    return std::nullopt;
}

// The data files, found from where the binary is, so it runs from anywhere.
void FindAssets() {
    std::vector<std::string> looked;
    // One file stands for the whole set: the folder it is found in becomes the root for all
    // assets. `looked` collects the folders tried, for the message below.
    const std::string assets = eng::AssetLocator::Find("economy/ecotable.json", looked);
    if (assets.empty()) {
        std::string where;
        for (const std::string& folder : looked) {
            where += (where.empty() ? "" : ", ") + folder;
        }
        throw std::runtime_error(fmt::format(
            "cannot find the game's data files (looked in {}); set QUAYFORGE_ASSETS to their "
            "folder",
            where));
    }
    content::AssetPath::SetRoot(assets);
}

// One game per save, taken before anything else touches it.
std::unique_ptr<eng::SaveLock> LockSave(const std::string& path) {
    // A path that does not exist is no folder either, so it passes, and a new save can begin
    // there. The error code keeps a failed test from throwing.
    if (std::error_code ec; std::filesystem::is_directory(path, ec)) {
        throw std::runtime_error(fmt::format(
            "cannot play on this save: {} is a folder, not a save file; pass another --save",
            path));
    }
    std::string error;
    std::unique_ptr<eng::SaveLock> lock = eng::SaveLock::Acquire(path, error);
    if (!lock) {
        throw std::runtime_error(error);
    }
    return lock;
}

// The bot or a replay; a bot run asked for a screenshot draws its end offscreen.
int RunBot(const eng::AppOptions& options) {
    // Stays empty unless saves are traced, so the bot's runner is handed a function that may hold
    // nothing.
    std::function<void(eng::Engine&)> onGame;
    if (options.traceSaves) {
        onGame = [](eng::Engine& game) { eng::SaveTrace::Install(game); };
    }
    // The picture's callback reaches `drawing` by reference, so it must live until
    // RunFromCommandLine returns. Without a screenshot path no surface is made at all.
    std::unique_ptr<app::GameDrawing> drawing;
    bot::EndPicture picture;
    if (!options.screenshotPath.empty()) {
        drawing = std::make_unique<app::GameDrawing>(options);
        drawing->StartRenderer();
        picture.seconds = eng::HeadlessLoop::kPresentedSeconds;
        picture.take = [&drawing](eng::Engine& game) {
            return drawing->WriteScreenshot(game, MillisecondsSinceStart());
        };
    }
    return bot::RunFromCommandLine(
        options, [] { return eng::StopSignal::Requested(); }, onGame, picture);
}

// The order carries the rules. Save tools come first, so they need neither data files nor a
// display, and can take the save's lock themselves. Then come the data files, the lock and the
// log, which the bot and the game both need. The display is checked last, for a game in a window
// only.
int Run(const eng::AppOptions& options) {
    eng::AppOptions::SetCurrent(options);
    {
        // The tools get a log of their own, gone at the end of this block, before the log file is
        // opened.
        eng::Log log;
        // Tests whether a tool ran, not what it returned: a tool that succeeded gives 0, and that
        // ends the program too.
        if (std::optional<int> exitCode = RunSaveTool(options, log)) {
            return *exitCode;
        }
    }
    eng::StopSignal::Install();
    FindAssets();
    // Held to the end of this function, so the game, its store and the log file are all gone
    // before another process can take the save.
    const std::unique_ptr<eng::SaveLock> lock = LockSave(options.savePath);
    // After the lock, so that a second game on the save leaves the first one's log alone.
    eng::LogFile logFile;
    if (std::string error;
        !logFile.Open(options.savePath, !options.headless || options.logToTerminal, error)) {
        // A log that cannot be opened is no reason not to play: it is reported and the run goes
        // on.
        std::fprintf(stderr, "quayforge: %s; its lines go to the terminal\n", error.c_str());
    }
    if (!options.botPolicy.empty() || !options.replayPath.empty()) {
        return RunBot(options);
    }
    if (!options.headless) {
        if (std::string why = eng::DisplayCheck::BeforeWindow(); !why.empty()) {
            throw std::runtime_error(why);
        }
    }
    // GameRun keeps a reference to the options, which belong to main and outlive it.
    return app::GameRun(options, &MillisecondsSinceStart).Play();
}

}  // namespace

int main(int argc, char** argv) {
    // Before the command line is parsed, so that the start-up figures include that time.
    processStart = std::chrono::steady_clock::now();
    eng::CommandLine::Result parsed = eng::CommandLine::Parse(argc, argv);
    switch (parsed.outcome) {
        case eng::CommandLine::Outcome::Help:
            std::fputs(eng::CommandLine::Usage().c_str(), stdout);
            return 0;
        case eng::CommandLine::Outcome::Error:
            std::fprintf(stderr, "quayforge: %s\nTry 'quayforge --help'.\n", parsed.error.c_str());
            return kExitUsage;
        case eng::CommandLine::Outcome::Run:
            break;
    }
    // The popups are the game's, so the command line leaves their names to it.
    if (const std::string& popup = parsed.options.popup;
        !popup.empty() && !content::PopupShot::Find(popup)) {
        // Checked before Run, so a mistyped name ends with the usage code before a save is locked
        // or a window opened.
        std::fprintf(stderr, "quayforge: no popup named '%s'; --popup takes one of %s\n",
                     popup.c_str(), content::PopupShot::Names().c_str());
        return kExitUsage;
    }
    // The start-up steps report failure by throwing, and it all arrives here as one line on stderr
    // and exit code 1. Catching it also makes sure the stack unwinds, which releases the save's
    // lock and the window on the way.
    try {
        return Run(parsed.options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quayforge: %s\n", e.what());
        return 1;
    }
}
