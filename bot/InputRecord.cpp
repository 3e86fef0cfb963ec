#include "bot/InputRecord.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace bot {

namespace {

constexpr int kFormat = 1;

const char* KindName(InputRecord::Kind kind) {
    switch (kind) {
        case InputRecord::Kind::Down:
            return "down";
        case InputRecord::Kind::Move:
            return "move";
        case InputRecord::Kind::Up:
            return "up";
        case InputRecord::Kind::Restart:
            return "restart";
        case InputRecord::Kind::End:
            return "end";
    }
    return "end";
}

bool KindFromName(const std::string& name, InputRecord::Kind& kind) {
    for (InputRecord::Kind k : {InputRecord::Kind::Down, InputRecord::Kind::Move,
                                InputRecord::Kind::Up, InputRecord::Kind::Restart,
                                InputRecord::Kind::End}) {
        if (name == KindName(k)) {
            kind = k;
            return true;
        }
    }
    return false;
}

}  // namespace

bool InputRecord::Write(const std::string& path, std::string& error) const {
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        error = fmt::format("cannot write the recording {}", path);
        return false;
    }
    nlohmann::json header = {{"quayforgeRecording", kFormat},
                             {"seed", seed},
                             {"start", start.ToIsoString()},
                             {"skipTutorial", skipTutorial},
                             {"entries", save.size()}};
    out << header.dump() << '\n';
    for (const eng::StoreEntry& entry : save) {
        nlohmann::json line = {{"key", entry.key}, {"type", std::string(entry.TypeName())}};
        std::visit([&line](const auto& v) { line["value"] = v; }, entry.value);
        out << line.dump() << '\n';
    }
    for (const Event& e : events) {
        nlohmann::json line = {{"frame", e.frame}, {"event", KindName(e.kind)}};
        if (e.kind == Kind::Down || e.kind == Kind::Move || e.kind == Kind::Up) {
            line["finger"] = e.finger;
            line["x"] = e.position.x;
            line["y"] = e.position.y;
        } else if (e.kind == Kind::Restart) {
            line["away"] = e.away;
        }
        out << line.dump() << '\n';
    }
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
    out = InputRecord{};
    std::string text;
    long long lineNumber = 0;
    size_t entries = 0;
    auto fail = [&](const std::string& why) {
        error = fmt::format("{} line {}: {}", path, lineNumber, why);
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
                if (line.value("quayforgeRecording", 0) != kFormat) {
                    return fail("not a QuayForge recording");
                }
                out.seed = line.at("seed").get<uint64_t>();
                std::optional<eng::DateTime> start =
                    eng::DateTime::Parse(line.at("start").get<std::string>());
                if (!start) {
                    return fail("bad start time");
                }
                out.start = *start;
                out.skipTutorial = line.value("skipTutorial", true);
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
            if (e.kind == Kind::Down || e.kind == Kind::Move || e.kind == Kind::Up) {
                e.finger = line.at("finger").get<int>();
                e.position = {line.at("x").get<float>(), line.at("y").get<float>()};
            } else if (e.kind == Kind::Restart) {
                e.away = line.at("away").get<double>();
            }
            if (!out.events.empty() && e.frame < out.events.back().frame) {
                return fail("events out of order");
            }
            out.events.push_back(e);
        }
    } catch (const nlohmann::json::exception& e) {
        return fail(e.what());
    }
    if (lineNumber == 0) {
        return fail("empty file");
    }
    if (out.save.size() < entries) {
        return fail("the save's entries end early");
    }
    if (out.events.empty() || out.events.back().kind != Kind::End) {
        return fail("no end event (the recording was cut short)");
    }
    return true;
}

}  // namespace bot
