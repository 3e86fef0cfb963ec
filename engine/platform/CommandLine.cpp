/*
 * Turns the program's arguments into AppOptions, or into a help request or an error message. Parse
 * walks the arguments with an OptionArg and offers each one to the readers in kReaders until one
 * claims it; a reader may move the shared index on to take a value. Once all arguments are read,
 * the Check functions look at the options together, since these can come in any order. Last, a
 * missing save path is filled in from the environment. The first error ends the parse.
 */
#include "engine/platform/CommandLine.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace eng {

namespace {

// The largest width or height --size accepts, in pixels; the error message quotes it too.
constexpr int kMaxSide = 16384;

// Accepts the text only when strtod used all of it, so "12abc" fails. An overflow sets errno, and
// "inf" or "nan", which strtod reads, fall to the isfinite test. On failure `out` is left as it
// was.
bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) {
        return false;
    }
    // strtod sets errno on a range error but does not reset it on success, so an old value would
    // look like a failure.
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}

// Reads a whole decimal number from 0 to the largest 64-bit value; a larger one sets errno and
// fails. Without the first digit test, strtoull would turn "-1" into that largest value.
bool ParseUnsigned(const std::string& text, uint64_t& out) {
    if (text.empty() || text[0] < '0' || text[0] > '9') {
        return false;  // strtoull would accept a sign or spaces
    }
    errno = 0;
    char* end = nullptr;
    unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size()) {
        return false;
    }
    out = value;
    return true;
}

bool ParseSide(const std::string& text, int& out) {
    uint64_t value = 0;
    // The range is checked while the value still has 64 bits, so the cast below cannot cut a huge
    // number down to one that seems valid.
    if (!ParseUnsigned(text, value) || value < 1 || value > kMaxSide) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

// Splits at the first 'x': "540x960" gives "540" and "960". In "1x2x3" the second part is "2x3",
// which ParseSide refuses. The width may already be written when the height fails, so the caller
// must treat false as an error.
bool ParseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    return ParseSide(text.substr(0, x), width) && ParseSide(text.substr(x + 1), height);
}

// Numbers separated by commas, such as "12.5,-30".
bool ParseNumbers(const std::string& text, std::vector<double>& out) {
    out.clear();
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        double value = 0.0;
        // For the last number `comma` is npos, and the huge count makes substr take the rest. In
        // "12.5,-30" the first round reads 4 characters from 0, the second all from 5. An empty
        // piece, as after the comma in "1,", fails in ParseDouble.
        if (!ParseDouble(text.substr(start, comma - start), value)) {
            return false;
        }
        out.push_back(value);
        if (comma == std::string::npos) {
            return true;
        }
        start = comma + 1;
    }
}

// Gestures separated by commas: "S" (a tap at the middle, or the back key), "S@X,Y" (a tap at
// a point) or "S@X,Y,X2,Y2" (a drag); seconds and pixels 0 or more.
bool ParseGestures(const std::string& text, AppOptions::Gesture::Kind kind,
                   std::vector<AppOptions::Gesture>& out) {
    // Commas part both the gestures and the coordinates of one gesture, so the text is first cut
    // at every comma and the pieces are put together again below.
    std::vector<std::string> tokens;
    for (size_t start = 0;;) {
        const size_t comma = text.find(',', start);
        tokens.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    // Pixels share the limit of the seconds here; whether a point lies on the screen is checked
    // later by CheckGesturePoints, when the size is known.
    auto number = [](const std::string& token, double& value) {
        return ParseDouble(token, value) && value >= 0.0 && value <= AppOptions::kMostSeconds;
    };
    using Kind = AppOptions::Gesture::Kind;
    // For taps, "3@100,200,5" gives the tokens "3@100", "200" and "5". The first has an '@' and
    // takes one more token, making a tap at 3 s on (100, 200); "5" is then a tap of its own at the
    // middle.
    for (size_t i = 0; i < tokens.size(); ++i) {
        AppOptions::Gesture g;
        g.kind = kind;
        const size_t at = tokens[i].find('@');
        // Without an '@', `at` is npos and substr returns the whole token.
        if (!number(tokens[i].substr(0, at), g.seconds)) {
            return false;
        }
        if (at != std::string::npos) {
            if (kind == Kind::Back) {
                return false;
            }
            // The token with the '@' already holds X. A tap still needs Y, a drag needs Y, X2 and
            // Y2.
            const size_t more = kind == Kind::Drag ? 3 : 1;
            // Keeps the reads of tokens[i + k] below inside the list when the text ends too early,
            // as in "3@100".
            if (i + more >= tokens.size()) {
                return false;
            }
            // Starts as zeros, so a tap, which fills only the first two, gets 0 for toX and toY.
            double point[4] = {};
            if (!number(tokens[i].substr(at + 1), point[0])) {
                return false;
            }
            for (size_t k = 1; k <= more; ++k) {
                if (!number(tokens[i + k], point[k])) {
                    return false;
                }
            }
            // Skips the coordinates just used; the loop's own step then moves to the next gesture.
            i += more;
            g.atPoint = true;
            g.x = static_cast<float>(point[0]);
            g.y = static_cast<float>(point[1]);
            g.toX = static_cast<float>(point[2]);
            g.toY = static_cast<float>(point[3]);
        } else if (kind == Kind::Drag) {
            // A drag has no default place, so one without points is refused.
            return false;
        }
        out.push_back(g);
    }
    return true;
}

// One option being read: its name, and its value after '=' or in the next argument.
class OptionArg {
public:
    // Splits at the first '=' only: "--save=/a=b" has the name "--save" and the value "/a=b". An
    // argument that does not start with "--" stays whole. The value must be copied out before the
    // name is cut short.
    OptionArg(const std::vector<std::string>& all, size_t& at) : args(all), i(at), name(all[at]) {
        if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
    }

    const std::string& Name() const { return name; }
    // The argument at the current index, with any "=value". After Value has moved the index this
    // would be the value instead, so Parse uses it only for arguments no reader took.
    const std::string& Text() const { return args[i]; }
    bool Is(const char* option) const { return name == option; }
    // A switch given "=value".
    bool HasInlineValue() const { return inlineValue.has_value(); }

    // Takes the value from after '=' or from the next argument.
    bool Value(std::string& out) {
        // A value after '=' wins and leaves the index alone. It may be empty, as in "--save=", so
        // readers that need text test for that themselves.
        if (inlineValue) {
            out = *inlineValue;
            return true;
        }
        if (i + 1 >= args.size()) {
            return false;
        }
        // Moves the index of Parse's loop too, so the value is not read again as an option. It may
        // begin with '-', which lets "--look-at -3,5" work.
        out = args[++i];
        return true;
    }

    // A value that may be left out: after '=', or a next argument that is not an option.
    std::string OptionalValue() {
        if (inlineValue) {
            return *inlineValue;
        }
        // Here a leading '-' means the next option, so in "--restore-snapshot --save a.db" the
        // value is left out and --save is still read.
        if (i + 1 < args.size() && !args[i + 1].empty() && args[i + 1][0] != '-') {
            return args[++i];
        }
        return {};
    }

private:
    // This and the index below refer to the caller's objects, which must outlive the OptionArg.
    const std::vector<std::string>& args;
    size_t& i;
    std::string name;
    std::optional<std::string> inlineValue;
};

// Each reader takes the options of one kind: it returns false when the option is none of its
// own, and otherwise fills the options or sets `error`.
using OptionReader = bool (*)(OptionArg& arg, AppOptions& o, std::string& error);

// The save, the screenshot and the run's length and looks.
bool ReadRunOption(OptionArg& arg, AppOptions& o, std::string& error) {
    // The readers store the value even after setting an error. Parse looks at the error as soon as
    // the reader returns and ends with Outcome::Error, so the options count only when no error was
    // set.
    std::string v;
    if (arg.Is("--save")) {
        if (!arg.Value(v) || v.empty()) {
            error = "--save needs a file path";
        }
        o.savePath = v;
    } else if (arg.Is("--screenshot")) {
        if (!arg.Value(v) || v.empty()) {
            error = "--screenshot needs a file path";
        }
        o.screenshotPath = v;
    } else if (arg.Is("--popup")) {
        if (!arg.Value(v) || v.empty()) {
            error = "--popup needs the name of a popup object, such as PopupSetting";
        }
        o.popup = v;
    } else if (arg.Is("--seconds")) {
        double s = 0.0;
        // The tests run left to right and stop at the first failure, so `s` is compared only after
        // it was parsed. Zero is refused, since a run must last some time.
        if (!arg.Value(v) || !ParseDouble(v, s) || s <= 0.0 || s > AppOptions::kMostSeconds) {
            error = fmt::format(
                "--seconds needs a positive number of seconds, at most {} (about 300 years), not "
                "'{}'",
                AppOptions::kMostSeconds, v);
        }
        o.seconds = s;
    } else if (arg.Is("--size")) {
        if (!arg.Value(v) || !ParseSize(v, o.width, o.height)) {
            error = fmt::format(
                "--size needs WIDTHxHEIGHT in pixels (1 to {}), such as 540x960, not '{}'",
                kMaxSide, v);
        }
    } else if (arg.Is("--seed")) {
        // Zero is a valid seed, as the optional in AppOptions tells "no seed given" from a seed of
        // 0.
        uint64_t seed = 0;
        if (!arg.Value(v) || !ParseUnsigned(v, seed)) {
            error =
                fmt::format("--seed needs a whole number from 0 to {}, not '{}'", UINT64_MAX, v);
        }
        o.seed = seed;
    } else if (arg.Is("--sync-server")) {
        if (!arg.Value(v) || v.empty()) {
            error =
                "--sync-server needs the cloud-save server's address, such as "
                "https://sync.example.org";
        }
        o.syncServer = v;
    } else {
        return false;
    }
    return true;
}

// The bot, recordings and replays.
bool ReadBotOption(OptionArg& arg, AppOptions& o, std::string& error) {
    std::string v;
    // These four differ only in the field they fill. The chained conditional below yields a
    // reference to that field and the value is assigned through it; its last branch is --csv, so a
    // name added here needs a branch of its own.
    if (arg.Is("--bot") || arg.Is("--record") || arg.Is("--replay") || arg.Is("--csv")) {
        if (!arg.Value(v) || v.empty()) {
            error = fmt::format("{} needs a value", arg.Name());
        }
        (arg.Is("--bot")      ? o.botPolicy
         : arg.Is("--record") ? o.recordPath
         : arg.Is("--replay") ? o.replayPath
                              : o.csvPath) = v;
    } else if (arg.Is("--bot-wait") || arg.Is("--bot-restart") || arg.Is("--bot-away")) {
        // Unbounded, a time away would carry the bot's clock past any date a save can hold.
        const bool away = arg.Is("--bot-away");
        const double most = away ? AppOptions::kMostAwaySeconds : AppOptions::kMostSeconds;
        double s = 0.0;
        // Unlike --seconds, 0 is allowed here; for --bot-restart it means never.
        if (!arg.Value(v) || !ParseDouble(v, s) || s < 0.0 || s > most) {
            error = fmt::format("{} needs a number of seconds from 0 to {} ({}), not '{}'",
                                arg.Name(), most, away ? "a year" : "about 300 years", v);
        }
        (arg.Is("--bot-wait") ? o.botWait : arg.Is("--bot-restart") ? o.botRestart : o.botAway) = s;
    } else if (arg.Is("--bot-start")) {
        std::optional<DateTime> at;
        // The assignment inside the condition keeps the parsed time and tests it at once; an empty
        // optional means the text was no valid time.
        if (!arg.Value(v) || !(at = DateTime::Parse(v))) {
            error = fmt::format("--bot-start needs a time as YYYY-MM-DDTHH:MM:SS, not '{}'", v);
        }
        o.botStart = at;
    } else {
        return false;
    }
    return true;
}

// A chosen moment for a screenshot: the map, the camera and the taps.
bool ReadFramingOption(OptionArg& arg, AppOptions& o, std::string& error) {
    std::string v;
    if (arg.Is("--map")) {
        uint64_t map = 0;
        if (!arg.Value(v) || !ParseUnsigned(v, map) || map > 1) {
            error = fmt::format("--map needs a map number, 0 or 1, not '{}'", v);
        }
        o.map = static_cast<int>(map);
    } else if (arg.Is("--look-at")) {
        std::vector<double> n;
        // Two numbers give only the ground point, a third the size. "3,-4" stores size 0, which
        // stands for the resting view's, so a size of 0 or less typed by the user is refused.
        if (!arg.Value(v) || !ParseNumbers(v, n) || n.size() < 2 || n.size() > 3 ||
            (n.size() == 3 && n[2] <= 0.0)) {
            error = fmt::format("--look-at needs X,Z or X,Z,SIZE (a positive size), not '{}'", v);
            // Leaves before the numbers are used, because the list may hold fewer than the two
            // read below. It still returns true, as the option was this reader's own.
            return true;
        }
        o.lookAt = AppOptions::View{static_cast<float>(n[0]), static_cast<float>(n[1]),
                                    n.size() == 3 ? static_cast<float>(n[2]) : 0.0f};
    } else if (arg.Is("--tap") || arg.Is("--drag") || arg.Is("--back")) {
        const AppOptions::Gesture::Kind kind = arg.Is("--tap")    ? AppOptions::Gesture::Kind::Tap
                                               : arg.Is("--drag") ? AppOptions::Gesture::Kind::Drag
                                                                  : AppOptions::Gesture::Kind::Back;
        // A separate list, so a text that fails halfway adds nothing to the gestures read before.
        std::vector<AppOptions::Gesture> read;
        if (!arg.Value(v) || !ParseGestures(v, kind, read)) {
            error = fmt::format("{} needs {}, not '{}'", arg.Name(),
                                kind == AppOptions::Gesture::Kind::Tap
                                    ? "game seconds S or S@X,Y (screen pixels from the top left)"
                                : kind == AppOptions::Gesture::Kind::Drag
                                    ? "S@X,Y,X2,Y2: game seconds and two screen points"
                                    : "game seconds",
                                v);
            return true;
        }
        // These add up: each names more moments.
        o.gestures.insert(o.gestures.end(), read.begin(), read.end());
    } else {
        return false;
    }
    return true;
}

// The tools that work on the save and exit (--print-save and --export-save are switches).
bool ReadSaveToolOption(OptionArg& arg, AppOptions& o, std::string& error) {
    if (arg.Is("--import-save")) {
        std::string v;
        if (!arg.Value(v) || v.empty()) {
            error = "--import-save needs a save code or a file holding one";
        }
        o.importSave = v;
    } else if (arg.Is("--restore-snapshot")) {
        // Set with or without a number; restoreNumber staying 0 is what asks for the list.
        o.restoreSnapshot = true;
        // The number is optional: without it the snapshots are listed.
        const std::string number = arg.OptionalValue();
        if (!number.empty()) {
            uint64_t n = 0;
            // 0 is refused because it already means listing the snapshots.
            if (!ParseUnsigned(number, n) || n < 1 || n > 3) {
                error = fmt::format(
                    "--restore-snapshot takes the number of a snapshot (1 to 3), not '{}'", number);
            }
            o.restoreNumber = static_cast<int>(n);
        }
    } else {
        return false;
    }
    return true;
}

// The options that take no value.
bool ReadSwitch(OptionArg& arg, AppOptions& o, std::string& error) {
    struct Switch {
        const char* name;
        // A pointer to a bool member of AppOptions, so one loop can set the flag that belongs to
        // the matching name. A new switch needs just a row in the table, a field and a line in
        // Usage.
        bool AppOptions::*flag;
    };
    static constexpr Switch kSwitches[] = {
        {"--reset", &AppOptions::reset},
        {"--skip-tutorial", &AppOptions::skipTutorial},
        {"--headless", &AppOptions::headless},
        {"--print-save", &AppOptions::printSave},
        {"--export-save", &AppOptions::exportSave},
        {"--trace-saves", &AppOptions::traceSaves},
        {"--demo", &AppOptions::demo},
        {"--log", &AppOptions::logToTerminal},
    };
    for (const Switch& s : kSwitches) {
        if (arg.Is(s.name)) {
            // Also catches "--reset=" with nothing after the sign, since the inline value exists
            // though it is empty.
            if (arg.HasInlineValue()) {
                error = fmt::format("{} takes no value", s.name);
            }
            o.*s.flag = true;
            return true;
        }
    }
    return false;
}

// No two readers know the same name, so their order does not affect the result. A reader must not
// take a value before it has recognised the name, or the index would be wrong for the next one.
constexpr OptionReader kReaders[] = {ReadRunOption, ReadBotOption, ReadFramingOption,
                                     ReadSaveToolOption, ReadSwitch};

// What a bot run or a replay cannot be combined with; both run headless.
std::string CheckBotCombinations(AppOptions& o) {
    // Each check returns a message for the first conflict it finds, or an empty string. This one
    // also changes the options: it turns headless on for a bot or a replay.
    if (!o.botPolicy.empty() && !o.replayPath.empty()) {
        return "--bot and --replay cannot be combined";
    }
    if (o.botPolicy.empty() && !o.csvPath.empty()) {
        return "--csv needs --bot";
    }
    if (o.botPolicy.empty() && o.botStart) {
        return "--bot-start needs --bot";
    }
    if (!o.botPolicy.empty() || !o.replayPath.empty()) {
        o.headless = true;
        // A replay is the recorded session's to the end, which may come when its game quits.
        if (!o.replayPath.empty() && !o.screenshotPath.empty()) {
            return "--screenshot cannot be combined with --replay";
        }
        if (o.lookAt || !o.gestures.empty()) {
            return "--look-at, --tap, --drag and --back cannot be combined with --bot or --replay";
        }
    }
    return {};
}

// Recording a bot and recording the player's own play are both allowed, so --record does not ask
// for --bot.
std::string CheckRecordCombinations(const AppOptions& o) {
    if (!o.recordPath.empty() && !o.replayPath.empty()) {
        return "--record and --replay cannot be combined";
    }
    if (!o.recordPath.empty() && o.demo) {
        return "--record cannot be combined with --demo";
    }
    // The framing options change the game itself, and a playback would not have them.
    if (!o.recordPath.empty() && (o.map || o.lookAt || !o.gestures.empty())) {
        return "--record cannot be combined with --map, --look-at, --tap, --drag or --back";
    }
    return {};
}

// The points of the gestures lie on the screen of the run's size.
std::string CheckGesturePoints(const AppOptions& o) {
    // Works on the final size, so --size may stand before or after --tap. At the default 540x960 a
    // tap at x 600 is refused, while one at exactly 540 passes. Negative values were already
    // turned down by ParseGestures.
    for (const AppOptions::Gesture& g : o.gestures) {
        const bool drag = g.kind == AppOptions::Gesture::Kind::Drag;
        if (g.atPoint &&
            (g.x > o.width || g.y > o.height || (drag && (g.toX > o.width || g.toY > o.height)))) {
            return fmt::format("the point of the {} at {} s lies outside the {}x{} screen",
                               drag ? "drag" : "tap", g.seconds, o.width, o.height);
        }
    }
    return {};
}

std::string CheckToolCombinations(const AppOptions& o) {
    if (!o.popup.empty() && !o.seconds) {
        return "--popup needs --seconds (it opens the popup two seconds before the end)";
    }
    if (o.printSave && o.reset) {
        return "--print-save and --reset cannot be combined";
    }
    // Counts the save tools asked for; more than one is an error. --restore-snapshot counts with
    // or without its number.
    const int tools = (o.printSave ? 1 : 0) + (o.exportSave ? 1 : 0) +
                      (o.importSave.empty() ? 0 : 1) + (o.restoreSnapshot ? 1 : 0);
    if (tools > 1) {
        return "use one of --print-save, --export-save, --import-save and --restore-snapshot "
               "at a time";
    }
    return {};
}

}  // namespace

// Gives an unset variable the same result as an empty one; building a std::string from the null
// pointer getenv returns would be undefined.
std::string CommandLine::SystemEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string CommandLine::DefaultSavePath(const Environment& environment) {
    // Relative values are not valid XDG folders and would depend on the working directory.
    std::string dataHome = environment("XDG_DATA_HOME");
    // With XDG_DATA_HOME set to "/data" the path is "/data/quayforge/save.db". An empty or
    // relative value falls through to HOME, and when that is no absolute path either, the result
    // is empty and Parse asks for --save.
    if (!dataHome.empty() && dataHome[0] == '/') {
        return dataHome + "/quayforge/save.db";
    }
    std::string home = environment("HOME");
    if (!home.empty() && home[0] == '/') {
        return home + "/.local/share/quayforge/save.db";
    }
    return {};
}

// The text is kept by hand: a new option or a changed limit in the readers must be carried over
// here. fmt fills only the two default sizes, in order, and a literal brace in the text would have
// to be doubled.
std::string CommandLine::Usage() {
    return fmt::format(
        "Usage: quayforge [options]\n"
        "\n"
        "  --save PATH        the save file (default ~/.local/share/quayforge/save.db)\n"
        "  --reset            move the old save aside (it is kept) and start fresh\n"
        "  --skip-tutorial    start as if the first-run lesson were finished\n"
        "  --headless         no window: run the game at a fixed frame time, as fast as possible\n"
        "  --seconds S        stop after S game seconds, saving as on quit\n"
        "  --screenshot PATH  draw the last frame offscreen and write it as a PNG\n"
        "  --popup NAME       open the popup NAME two game seconds before the end as its\n"
        "                     button does (to see it in a screenshot), e.g. PopupSetting\n"
        "  --size WxH         window or screenshot size in pixels (default {}x{})\n"
        "  --seed N           seed of the game's random generator\n"
        "  --sync-server URL  the cloud-save server (default: $QF_SYNC_SERVER; none: off)\n"
        "  --print-save       print every stored key as one JSON object a line, then exit\n"
        "  --export-save      print the save as one line of text (a save code), then exit\n"
        "  --import-save CODE load a save code (or a file holding one) in place of the save,\n"
        "                     keeping the old save as a snapshot, then exit\n"
        "  --restore-snapshot [N]  list the snapshots kept in the save, or restore number N\n"
        "  --trace-saves      print what every save writes, for the kill harness\n"
        "  --log              the game's log lines on the terminal too (they always go to\n"
        "                     the save's path with .log added; a window shows them anyway)\n"
        "  --demo             open the small demo yard instead of the game\n"
        "  --bot POLICY       a bot plays headless: greedy, idle or ads (prints a report)\n"
        "  --record FILE      write every input event to FILE (a bot's or your own play)\n"
        "  --replay FILE      play a recording back headless on the --save path\n"
        "  --bot-wait S       seconds the bot waits between actions (default 1)\n"
        "  --bot-restart S    game seconds between the bot's quits and restarts (0: never)\n"
        "  --bot-away S       seconds away at each restart (default 600, at most a year)\n"
        "  --bot-start TIME   the bot's clock starts at TIME (YYYY-MM-DDTHH:MM:SS), not\n"
        "                     the machine's: the same run then gives the same report\n"
        "  --csv FILE         with --bot: write a row of progress per game minute\n"
        "  --map N            open map N (0 or 1), unlocking it in the save if need be\n"
        "  --look-at X,Z[,SIZE]  hold the camera on the ground point (X, Z), optionally at\n"
        "                     an orthographic size (7 close .. 16 the resting view)\n"
        "  --tap S[@X,Y][,...]  tap at these game seconds, at the screen point X,Y (pixels\n"
        "                     from the top left) or the middle (with --look-at: on what the\n"
        "                     camera is held on)\n"
        "  --drag S@X,Y,X2,Y2[,...]  a one-finger drag at S from X,Y to X2,Y2\n"
        "  --back S[,S...]    the back key at these game seconds\n"
        "  --help             show this text\n",
        AppOptions::kDefaultWidth, AppOptions::kDefaultHeight);
}

CommandLine::Result CommandLine::Parse(int argc, char** argv) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return Parse(args, &CommandLine::SystemEnvironment);
}

// Reads variables only through `environment`, so a caller can supply its own in place of the
// system's.
CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args,
                                       const Environment& environment) {
    Result result;
    AppOptions& o = result.options;
    // Fills the shared result and returns a copy of it, so each error path is a single return. The
    // options read so far stay in it.
    auto fail = [&result](std::string message) {
        result.outcome = Outcome::Error;
        result.error = std::move(message);
        return result;
    };

    for (size_t i = 0; i < args.size(); ++i) {
        OptionArg arg(args, i);
        // Ends the parse at once, so nothing after --help is checked. An error in an earlier
        // argument still wins, as that one was read first.
        if (arg.Is("--help") || arg.Is("-h")) {
            result.outcome = Outcome::Help;
            return result;
        }
        std::string error;
        // any_of stops at the first reader that returns true, so the others never see an argument
        // already taken.
        const bool known = std::any_of(std::begin(kReaders), std::end(kReaders),
                                       [&](OptionReader read) { return read(arg, o, error); });
        if (!error.empty()) {
            return fail(error);
        }
        if (!known) {
            // No reader claimed it, so the index has not moved and Text is still the argument as
            // typed: "-x" is an unknown option, "foo" an unexpected argument.
            return fail(arg.Name().rfind("-", 0) == 0
                            ? fmt::format("unknown option '{}'", arg.Text())
                            : fmt::format("unexpected argument '{}'", arg.Text()));
        }
    }

    // All four checks run, left to right, while the list is built; the loop then reports the first
    // message that is not empty.
    for (std::string error : {CheckBotCombinations(o), CheckRecordCombinations(o),
                              CheckGesturePoints(o), CheckToolCombinations(o)}) {
        if (!error.empty()) {
            return fail(error);
        }
    }
    // Still empty only when --save was not given, since its reader refuses an empty path. The
    // environment is therefore not asked when a path was passed.
    if (o.savePath.empty()) {
        o.savePath = DefaultSavePath(environment);
        if (o.savePath.empty()) {
            return fail("no home folder (HOME and XDG_DATA_HOME are unset): pass --save PATH");
        }
    }
    return result;
}

}  // namespace eng
