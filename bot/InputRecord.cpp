/*
 * Turns a session's recording into text with one JSON object a line and back, and converts single
 * events to and from the engine's input feed. The text is a header, then the save's entries, then
 * the events; the header's entry count tells the reader where the entries stop. Writing and
 * reading share the same kind table and field tests, so what is written for an event is what is
 * asked for when it is read. Parsing checks ranges and order as it goes and fills its result line
 * by line, so that result is complete only when it returns true.
 */
#include "bot/InputRecord.hpp"

#include "bot/PlayClock.hpp"
#include "engine/platform/AppOptions.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace bot {

namespace {

// 3: the advertising settings in the header (2 read them afresh on the playing machine, 1 had
// taps alone).
constexpr int kFormat = 3;

// Why an older recording cannot be played: each lacks what decides the game.
std::string Outdated(int format) {
    // Formats 1 and 2 have a reason of their own; any other number, a later one such as 4
    // included, gets the last text.
    const char* missing = format == 1 ? "keeps only the taps"
                          : format == 2
                              ? "does not keep the advertising settings it was made with, so "
                                "it would play with this machine's"
                              : "is not one this build knows";
    return fmt::format(
        "a recording of format {}, which {}; this build plays format {} (record "
        "the session again)",
        format, missing, kFormat);
}

using Kind = InputRecord::Kind;

struct KindName {
    Kind kind;
    const char* name;
};
// These names are part of the file format: change one and recordings already written with it are
// refused as holding an unknown event.
constexpr KindName kKindNames[] = {
    {Kind::Down, "down"},   {Kind::Move, "move"},     {Kind::Up, "up"},
    {Kind::Mouse, "mouse"}, {Kind::Button, "button"}, {Kind::Scroll, "scroll"},
    {Kind::Key, "key"},     {Kind::Clear, "clear"},   {Kind::Restart, "restart"},
    {Kind::Pause, "pause"}, {Kind::Resume, "resume"}, {Kind::Screen, "screen"},
    {Kind::Clock, "clock"}, {Kind::End, "end"},
};

// A kind without a row in the table would be written as "end", so a new kind needs its row there.
const char* NameOf(Kind kind) {
    for (const KindName& k : kKindNames) {
        if (k.kind == kind) {
            return k.name;
        }
    }
    return "end";
}

// Matches the exact spelling; kind is left as it was when the name is not found.
bool KindFromName(const std::string& name, Kind& kind) {
    for (const KindName& k : kKindNames) {
        if (name == k.name) {
            kind = k.kind;
            return true;
        }
    }
    return false;
}

// This test and HasId decide both which fields Text writes and which ones Parse demands, so a
// change here alters the file format on both sides.
bool HasPoint(Kind k) {
    return k == Kind::Down || k == Kind::Move || k == Kind::Up || k == Kind::Mouse;
}

bool HasId(Kind k) {
    return k == Kind::Down || k == Kind::Move || k == Kind::Up || k == Kind::Button ||
           k == Kind::Key;
}

struct FeedKind {
    eng::InputFeed::Kind feed;
    Kind kind;
};
// Only kinds that are real input have a row. Restart, pause, resume, screen, clock and end have
// none, and ToFeed returns false for them.
constexpr FeedKind kFeeds[] = {
    {eng::InputFeed::Kind::FingerDown, Kind::Down},
    {eng::InputFeed::Kind::FingerMove, Kind::Move},
    {eng::InputFeed::Kind::FingerUp, Kind::Up},
    {eng::InputFeed::Kind::MouseMove, Kind::Mouse},
    {eng::InputFeed::Kind::MouseButton, Kind::Button},
    {eng::InputFeed::Kind::Scroll, Kind::Scroll},
    {eng::InputFeed::Kind::Key, Kind::Key},
    {eng::InputFeed::Kind::Clear, Kind::Clear},
};

}  // namespace

// Copies the fields whatever the kind is, since Text later writes only those that belong to it.
// The frame number is not set here; the caller has to fill it in.
InputRecord::Event InputRecord::FromFeed(const eng::InputFeed& feed) {
    Event e;
    for (const FeedKind& f : kFeeds) {
        if (f.feed == feed.kind) {
            e.kind = f.kind;
        }
    }
    e.id = feed.id;
    e.position = feed.position;
    e.down = feed.down;
    e.amount = feed.amount;
    return e;
}

bool InputRecord::ToFeed(const Event& e, eng::InputFeed& feed) {
    for (const FeedKind& f : kFeeds) {
        if (f.kind == e.kind) {
            // Filled by position, so this relies on the order of InputFeed's members. On a false
            // return feed is left untouched.
            feed = eng::InputFeed{f.feed, e.id, e.position, e.down, e.amount};
            return true;
        }
    }
    return false;
}

std::string InputRecord::Text() const {
    std::ostringstream out;
    nlohmann::json header = {{"quayforgeRecording", kFormat},
                             {"seed", seed},
                             {"start", start.ToIsoString()},
                             {"skipTutorial", skipTutorial},
                             {"headless", headless},
                             {"clock", recordedClock ? "recorded" : "frames"},
                             {"width", screen.x},
                             {"height", screen.y},
                             {"ads", ads.ToJson()},
                             {"entries", save.size()}};
    // Without an indent dump gives a single line, and line breaks inside strings are escaped, so
    // reading by lines cannot split an object.
    out << header.dump() << '\n';
    for (const eng::StoreEntry& entry : save) {
        nlohmann::json line = {{"key", entry.key}, {"type", std::string(entry.TypeName())}};
        // The value goes out as the JSON type of whatever the entry holds; the type name beside it
        // tells Parse which type to read back.
        std::visit([&line](const auto& v) { line["value"] = v; }, entry.value);
        out << line.dump() << '\n';
    }
    for (const Event& e : events) {
        nlohmann::json line = {{"frame", e.frame}, {"event", NameOf(e.kind)}};
        // Each event carries only its own fields: a down has id, x and y, a button has id and
        // down, a scroll has just the amount, and a pause nothing beyond its frame and name.
        if (HasId(e.kind)) {
            line["id"] = e.id;
        }
        if (HasPoint(e.kind)) {
            line["x"] = e.position.x;
            line["y"] = e.position.y;
        }
        if (e.kind == Kind::Button || e.kind == Kind::Key) {
            line["down"] = e.down;
        } else if (e.kind == Kind::Scroll) {
            line["amount"] = e.amount;
        } else if (e.kind == Kind::Restart) {
            line["away"] = e.away;
        } else if (e.kind == Kind::Clock) {
            line["ms"] = e.ms;
        } else if (e.kind == Kind::Screen) {
            line["width"] = e.screen.x;
            line["height"] = e.screen.y;
        }
        out << line.dump() << '\n';
    }
    return out.str();
}

bool InputRecord::Write(const std::string& path, std::string& error) const {
    std::ofstream out(path, std::ios::trunc);
    out << Text();
    // Flushing before the test brings out errors of buffered writes, so the one check below covers
    // a failed open, write and flush.
    out.flush();
    if (!out) {
        error = fmt::format("cannot write the recording {}", path);
        return false;
    }
    return true;
}

bool InputRecord::Read(const std::string& path, InputRecord& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = fmt::format("cannot open the recording {}", path);
        return false;
    }
    return Parse(in, path, out, error);
}

bool InputRecord::Parse(std::istream& in, const std::string& source, InputRecord& out,
                        std::string& error) {
    // Starts from an empty record so that nothing from an earlier use remains. After a failure it
    // holds whatever was read up to then.
    out = InputRecord{};
    std::string text;
    long long lineNumber = 0;
    size_t entries = 0;
    long long lastFrame = 0;
    double awaySeconds = 0.0;
    // Returns false so that a check can report and leave in one statement. It sees the line number
    // by reference and so names the line being read, or the last one once the loop is over.
    auto fail = [&](const std::string& why) {
        error = fmt::format("{} line {}: {}", source, lineNumber, why);
        return false;
    };
    try {
        while (std::getline(in, text)) {
            ++lineNumber;
            if (text.empty()) {
                continue;
            }
            nlohmann::json line = nlohmann::json::parse(text);
            if (lineNumber == 1) {
                // An object without the field gives 0 and is refused as no recording at all,
                // before the format itself is compared.
                const int format = line.value("quayforgeRecording", 0);
                if (format == 0) {
                    return fail("not a QuayForge recording");
                }
                if (format != kFormat) {
                    return fail(Outdated(format));
                }
                out.seed = line.at("seed").get<uint64_t>();
                std::optional<eng::DateTime> start =
                    eng::DateTime::Parse(line.at("start").get<std::string>());
                if (!start) {
                    return fail("bad start time");
                }
                out.start = *start;
                out.skipTutorial = line.at("skipTutorial").get<bool>();
                out.headless = line.at("headless").get<bool>();
                const std::string clock = line.at("clock").get<std::string>();
                if (clock != "recorded" && clock != "frames") {
                    return fail(fmt::format("unknown clock '{}'", clock));
                }
                out.recordedClock = clock == "recorded";
                out.screen = {line.at("width").get<int>(), line.at("height").get<int>()};
                // Zero passes here, unlike in a screen event further down, where both sides must
                // be above zero.
                if (out.screen.x < 0 || out.screen.y < 0) {
                    return fail("bad screen size");
                }
                // Caught here so that a bad setting is reported with its line. A missing "ads"
                // field throws a JSON exception, which is no runtime_error and goes to the outer
                // handler.
                try {
                    out.ads.ApplyJson(line.at("ads").dump(), "the advertising settings");
                } catch (const std::runtime_error& bad) {
                    return fail(bad.what());
                }
                entries = line.at("entries").get<size_t>();
                continue;
            }
            if (out.save.size() < entries) {
                eng::StoreEntry entry;
                entry.key = line.at("key").get<std::string>();
                const std::string type = line.at("type").get<std::string>();
                if (type == "int") {
                    entry.value = line.at("value").get<int>();
                } else if (type == "float") {
                    entry.value = line.at("value").get<float>();
                } else if (type == "string") {
                    entry.value = line.at("value").get<std::string>();
                } else {
                    return fail(fmt::format("unknown type '{}'", type));
                }
                out.save.push_back(std::move(entry));
                continue;
            }
            Event e;
            e.frame = line.at("frame").get<long long>();
            if (!KindFromName(line.at("event").get<std::string>(), e.kind)) {
                return fail("unknown event");
            }
            if (HasId(e.kind)) {
                e.id = line.at("id").get<int>();
                // Fingers and mouse buttons may be 0 to 9, keys 0 up to the engine's last key.
                const int most = e.kind == Kind::Key ? static_cast<int>(eng::kLastKey) : 9;
                if (e.id < 0 || e.id > most) {
                    return fail("bad finger, button or key");
                }
            }
            if (HasPoint(e.kind)) {
                e.position = {line.at("x").get<float>(), line.at("y").get<float>()};
            }
            if (e.kind == Kind::Button || e.kind == Kind::Key) {
                e.down = line.at("down").get<bool>();
            } else if (e.kind == Kind::Scroll) {
                e.amount = line.at("amount").get<float>();
            } else if (e.kind == Kind::Restart) {
                e.away = line.at("away").get<double>();
                // A negative or endless time away would turn the clock back or past any date.
                if (!(e.away >= 0.0 && e.away <= eng::AppOptions::kMostAwaySeconds)) {
                    return fail(fmt::format("a time away must be 0 to {} seconds (a year), not {}",
                                            eng::AppOptions::kMostAwaySeconds, e.away));
                }
                awaySeconds += e.away;
            } else if (e.kind == Kind::Clock) {
                e.ms = line.at("ms").get<int64_t>();
                if (e.ms < PlayClock::kEarliestMs || e.ms > PlayClock::kLatestMs) {
                    return fail("a clock reading outside the years 1 to 9999");
                }
            } else if (e.kind == Kind::Screen) {
                e.screen = {line.at("width").get<int>(), line.at("height").get<int>()};
                if (e.screen.x <= 0 || e.screen.y <= 0) {
                    return fail("bad screen size");
                }
            }
            // The clock's readings are played in their own order.
            if (e.kind != Kind::Clock) {
                // Several events may share a frame: 10, 10, 12 is accepted and 10, 9 is not. As
                // lastFrame starts at 0, a negative frame fails too. Clock readings do not move
                // lastFrame, so they have no part in the length checked at the end.
                if (e.frame < lastFrame) {
                    return fail("events out of order");
                }
                lastFrame = e.frame;
            }
            out.events.push_back(e);
        }
    } catch (const nlohmann::json::exception& e) {
        // Broken syntax, a missing field and a value of the wrong type all arrive here as
        // exceptions, which is why the reads above use at() and get() without tests of their own.
        return fail(e.what());
    }
    if (lineNumber == 0) {
        return fail("empty file");
    }
    // Without this, a file cut off among its entries would be reported as merely lacking its end
    // event.
    if (out.save.size() < entries) {
        return fail("the save's entries end early");
    }
    // The end event has to be the last one, so a file that stops before it, or goes on with
    // another event after it, is refused.
    if (out.events.empty() || out.events.back().kind != Kind::End) {
        return fail("no end event (the recording was cut short)");
    }
    // Frames of 1/60 s.
    if (!PlayClock::Reaches(out.start, static_cast<double>(lastFrame) / 60.0 + awaySeconds)) {
        return fail("its times away carry the clock past the year 9999");
    }
    return true;
}

}  // namespace bot
