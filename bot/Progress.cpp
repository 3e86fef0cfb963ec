/*
 * Builds a session's report from state samples and one-off events. Sample stores the newest state
 * in `last`, and the purchase, advert and sale methods stamp their moments from it, so an event
 * carries the time of the sample before it. Two time scales run side by side: play seconds pace
 * the minute rows and measure gaps, while clock seconds, which include time away, place
 * milestones, snapshots and days. Finish sets the closing state, and Table then derives its daily,
 * gap and growth figures from the stored moments and rows. WriteCsv writes the rows alone.
 */
#include "bot/Progress.hpp"

#include "game/core/UnitConverter.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace bot {

namespace {

constexpr double kMinute = 60.0;

// Drops fractions of a second and lets hours run past 24: 3725.9 gives "1:02:05" and 90000 gives
// "25:00:00".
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
    // emplace leaves an existing entry alone, so a repeated milestone keeps its first time and
    // enters `order` once.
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
        // The first sample at or past the mark fills the snapshot, so after a long time away one
        // sample can fill several with the same figures.
        if (!snapshots[i] && now.clockSeconds >= kSnapshotTimes[i]) {
            snapshots[i] = Snapshot{now.money, now.incomePerSecond};
        }
    }
    if (now.playSeconds >= nextRow) {
        rows.push_back(now);
        // Steps by a fixed minute rather than from the sample's own time, so a late sample does
        // not shift later rows. After a jump of several minutes the next samples each add a row
        // until it catches up.
        nextRow += kMinute;
    }
    last = now;
}

void Progress::Spend(const std::string& kind, double amount) {
    spent[kind] += amount;
    purchases.push_back(Now());
}

void Progress::ShopBuy() {
    ++shopBought;
    purchases.push_back(Now());
}

void Progress::CompanySold(int shares) {
    sales.push_back(Now());
    sharesNow = shares;
    Reach("company sold", last.clockSeconds);
}

void Progress::AddAd() {
    ++adsWatched;
    ads.push_back(Now());
}

std::vector<int> Progress::PurchasesPerDay() const {
    // Sized by the day the session ended in, counting a day just begun: an end at 90000 s is day
    // index 1, so two entries. AdsPerDay uses the same size, which lets Table index both lists
    // together.
    std::vector<int> days(static_cast<size_t>(Day(last.clockSeconds)) + 1, 0);
    for (const Moment& m : purchases) {
        // Clamps to the last day, so a moment stamped later than the final state's day still lands
        // inside the list.
        ++days[std::min(days.size() - 1, static_cast<size_t>(Day(m.clock)))];
    }
    return days;
}

std::vector<int> Progress::AdsPerDay() const {
    std::vector<int> days(static_cast<size_t>(Day(last.clockSeconds)) + 1, 0);
    for (const Moment& m : ads) {
        ++days[std::min(days.size() - 1, static_cast<size_t>(Day(m.clock)))];
    }
    return days;
}

// `until` is a clock time but the gaps are play time, so hours away do not count as a stretch
// without purchases. The first gap runs from play second 0. Stopping at the first later purchase
// relies on the list being in time order.
double Progress::LongestGap(double until) const {
    double longest = 0.0;
    double previous = 0.0;
    for (const Moment& m : purchases) {
        if (m.clock > until) {
            break;
        }
        longest = std::max(longest, m.play - previous);
        previous = m.play;
    }
    // The stretch after the last purchase counts too, up to the end or `until`.
    double endPlay = last.playSeconds;
    // Converts `until` to play time through the first row past it; with no such row, the final
    // state's play time stands.
    for (const Row& r : rows) {
        if (r.clockSeconds > until) {
            endPlay = r.playSeconds;
            break;
        }
    }
    return std::max(longest, endPlay - previous);
}

// Takes the latest row at or before the given time, so the answer can lag by the spacing of the
// rows.
std::optional<double> Progress::EarnedBy(double clockSeconds) const {
    std::optional<double> earned;
    for (const Row& r : rows) {
        if (r.clockSeconds > clockSeconds) {
            break;
        }
        earned = r.earnedTotal;
    }
    return earned;
}

std::vector<std::optional<double>> Progress::DoublingHours() const {
    std::vector<std::optional<double>> out;
    const double day = 86400.0;
    // Only completed days get an entry; the extra second admits a session that stops just short of
    // the boundary, such as at 86399.5 s.
    for (int d = 1; d * day <= last.clockSeconds + 1.0; ++d) {
        // Windows of a day from day 2 on; the first day compares its last two quarters.
        const double span = d == 1 ? day / 4.0 : day;
        const double end = d * day;
        std::optional<double> a = EarnedBy(end - 2.0 * span);
        std::optional<double> b = EarnedBy(end - span);
        std::optional<double> c = EarnedBy(end);
        if (d == 1 && !a) {
            a = 0.0;
        }
        // Growth must exceed 1: equal windows would make the logarithm below zero and divide by
        // it, and an empty first window would divide by zero earlier.
        if (!a || !b || !c || *b - *a <= 0.0 || *c - *b <= *b - *a) {
            out.push_back(std::nullopt);
            continue;
        }
        const double growth = (*c - *b) / (*b - *a);
        // Assumes exponential growth between the two windows. Totals of 0, 100 and 400 at the ends
        // of days 0, 1 and 2 give windows of 100 and 300, growth 3, and 24 · ln 2 / ln 3, about
        // 15.1 hours.
        out.push_back(span / 3600.0 * std::log(2.0) / std::log(growth));
    }
    return out;
}

void Progress::Finish(const Row& lastRow, long long faults) {
    // Replaces the state without adding a row or snapshot, so the totals in Table can be newer
    // than the last CSV row.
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
    // Zone keys keep counting across maps, so the second zone of map 1 is stored under "zone 5".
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
        // Uses find because this method is const and operator[] would insert; a kind never bought
        // prints as zero.
        auto it = spent.find(kind);
        line(fmt::format("money spent on {}", kind),
             qf::UnitConverter::Convert(it == spent.end() ? 0.0 : it->second));
    }
    line("ads watched", fmt::format("{}", adsWatched));
    milestone("first company sale", "company sold");
    line("company sales", fmt::format("{}", sales.size()));
    line("shares", fmt::format("{}", last.shares));
    line("shop purchases", fmt::format("{}", shopBought));
    line("earned in all", qf::UnitConverter::Convert(last.earnedTotal));
    line("longest gap, first 6 h", Clock(LongestGap(6.0 * 3600.0)));
    line("longest gap without a purchase", Clock(LongestGap(last.clockSeconds)));
    const std::vector<int> bought = PurchasesPerDay();
    const std::vector<int> watched = AdsPerDay();
    const std::vector<std::optional<double>> doubling = DoublingHours();
    for (size_t d = 0; d < bought.size(); ++d) {
        line(fmt::format("day {}: purchases", d + 1), fmt::format("{}", bought[d]));
        line(fmt::format("day {}: ads", d + 1), fmt::format("{}", watched[d]));
        // The day still in progress has counts but no doubling entry: a 30-hour session has two
        // days here and one doubling figure.
        if (d < doubling.size()) {
            line(fmt::format("day {}: doubling time", d + 1),
                 doubling[d] ? fmt::format("{:.1f} h", *doubling[d]) : std::string("no growth"));
        }
    }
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
    out << "play_s,clock_s,money,income_per_s,earned_per_s,level,zones,map,ships_sold,"
           "earned_total,shares\n";
    for (const Row& r : rows) {
        out << fmt::format("{:.0f},{:.0f},{},{},{},{},{},{},{},{},{}\n", r.playSeconds,
                           r.clockSeconds, r.money, r.incomePerSecond, r.earnedPerSecond, r.level,
                           r.zones, r.map, r.shipsSold, r.earnedTotal, r.shares);
    }
    // Pushes buffered rows out before the check, so a write that fails late, as on a full disk, is
    // still reported.
    out.flush();
    if (!out) {
        error = fmt::format("cannot write {}", path);
        return false;
    }
    return true;
}

}  // namespace bot
