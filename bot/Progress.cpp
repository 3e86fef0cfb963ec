/*
 * Collects a session's figures while it runs and turns them into a text table and a CSV file.
 * Reach and Sample take times and states as they come and keep the first one that meets each mark,
 * so they rely on being called in time order. Finish sets the closing state and the fault count,
 * which Table prints, so it belongs before the report. WriteCsv needs just the minute rows.
 */
#include "bot/Progress.hpp"

#include "game/core/UnitConverter.hpp"

#include <fmt/format.h>

#include <fstream>

namespace bot {

namespace {

constexpr double kMinute = 60.0;

// Fractions are cut off and hours do not wrap at a day: 3725.9 gives 1:02:05 and 90000 gives
// 25:00:00.
std::string Clock(double seconds) {
    const long long s = static_cast<long long>(seconds);
    return fmt::format("{}:{:02}:{:02}", s / 3600, (s / 60) % 60, s % 60);
}

std::string SnapshotName(double seconds) {
    return seconds < 3600.0 ? fmt::format("{:.0f} min", seconds / 60.0)
                            : fmt::format("{:.0f} h", seconds / 3600.0);
}

}  // namespace

void Progress::Reach(const std::string& name, double clockSeconds) {
    // emplace leaves an existing entry alone and returns false, so a second call with the same
    // name changes neither the time nor the order.
    if (milestones.emplace(name, clockSeconds).second) {
        order.push_back(name);
    }
}

std::optional<double> Progress::When(const std::string& name) const {
    auto it = milestones.find(name);
    if (it == milestones.end()) {
        return std::nullopt;
    }
    return it->second;
}

void Progress::Sample(const Row& now) {
    for (size_t i = 0; i < kSnapshotTimes.size(); ++i) {
        // The first sample at or past a mark fills it, so a long time away can fill several at
        // once: a jump from 200 to 20000 seconds fills 5 minutes, 1 hour and 5 hours with the same
        // figures.
        if (!snapshots[i] && now.clockSeconds >= kSnapshotTimes[i]) {
            snapshots[i] = Snapshot{now.money, now.incomePerSecond};
        }
    }
    if (now.playSeconds >= nextRow) {
        rows.push_back(now);
        // Moves on from the due time, not from the sample's, so rows do not drift: a sample at
        // 60.4 writes the row due at 60, and the next is due at 120.
        nextRow += kMinute;
    }
    last = now;
}

void Progress::Finish(const Row& lastRow, long long faults) {
    last = lastRow;
    faultCount = faults;
}

std::string Progress::Table() const {
    std::string out;
    auto line = [&out](const std::string& name, const std::string& value) {
        out += fmt::format("{:<34}{}\n", name, value);
    };
    out += fmt::format("{:<34}{}\n", "figure", "value");
    out += std::string(54, '-') + "\n";
    auto milestone = [&](const std::string& label, const std::string& key) {
        std::optional<double> at = When(key);
        line(label, at ? Clock(*at) : std::string("not reached"));
    };
    if (lessonPlayed) {
        milestone("time to finish the lesson", "lesson");
    } else {
        line("time to finish the lesson", "not played");
    }
    milestone("time to zone 2", "zone 2");
    milestone("time to zone 3", "zone 3");
    milestone("time to map 1 bought", "map 1 bought");
    milestone("time to map 1 waited", "map 1 waited");
    milestone("time to map 1 opened", "map 1 opened");
    // The label counts zones within the map, while the key's number runs on from the three zones
    // before: zone 5 is the second of map 1.
    milestone("time to zone 2 of map 1", "zone 5");
    milestone("time to zone 3 of map 1", "zone 6");
    milestone("time to level 5", "level 5");
    milestone("time to level 10", "level 10");
    milestone("time to level 20", "level 20");
    for (size_t i = 0; i < kSnapshotTimes.size(); ++i) {
        const std::string when = SnapshotName(kSnapshotTimes[i]);
        if (snapshots[i]) {
            line("income/s at " + when, qf::UnitConverter::Convert(snapshots[i]->incomePerSecond));
            line("money at " + when, qf::UnitConverter::Convert(snapshots[i]->money));
        } else {
            line("income/s at " + when, "not reached");
            line("money at " + when, "not reached");
        }
    }
    line("ships sold", fmt::format("{}", last.shipsSold));
    for (const char* kind : {"earning", "speed", "workers", "zones", "maps", "sale", "captains"}) {
        // A kind nothing was spent on prints as zero, and a kind outside this list gets no line.
        auto it = spent.find(kind);
        line(fmt::format("money spent on {}", kind),
             qf::UnitConverter::Convert(it == spent.end() ? 0.0 : it->second));
    }
    line("ads watched", fmt::format("{}", adsWatched));
    line("played", Clock(last.playSeconds));
    line("clock (play and time away)", Clock(last.clockSeconds));
    line("level", fmt::format("{}", last.level));
    line("bot faults", fmt::format("{}", faultCount));
    return out;
}

bool Progress::WriteCsv(const std::string& path, std::string& error) const {
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        error = fmt::format("cannot write {}", path);
        return false;
    }
    out << "play_s,clock_s,money,income_per_s,earned_per_s,level,zones,map,ships_sold\n";
    for (const Row& r : rows) {
        out << fmt::format("{:.0f},{:.0f},{},{},{},{},{},{},{}\n", r.playSeconds, r.clockSeconds,
                           r.money, r.incomePerSecond, r.earnedPerSecond, r.level, r.zones, r.map,
                           r.shipsSold);
    }
    // Pushes the buffered rows out now, so that a full disk shows in the check below and not
    // unseen when the stream closes.
    out.flush();
    if (!out) {
        error = fmt::format("cannot write {}", path);
        return false;
    }
    return true;
}

}  // namespace bot
