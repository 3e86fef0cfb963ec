#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bot {

// What a session reached and when: the milestones of the report, snapshots of money and income
// at set times, a row per game minute, the money spent by kind and the ships sold. Times are
// the player's clock since the start (play plus time away).
class Progress {
public:
    // One row a game minute of play.
    struct Row {
        double playSeconds = 0.0;
        double clockSeconds = 0.0;
        double money = 0.0;
        double incomePerSecond = 0.0;
        // What really came in over the last minutes (the yard, the level bar, the sales).
        double earnedPerSecond = 0.0;
        int level = 1;
        // Zones open on the map played.
        int zones = 1;
        int map = 0;
        long long shipsSold = 0;
        // All money that came in since the bot started (company sales do not reset it), and
        // the shares earned.
        double earnedTotal = 0.0;
        int shares = 0;
    };
    struct Snapshot {
        double money = 0.0;
        double incomePerSecond = 0.0;
    };
    // The clock times (seconds) of the report's snapshots.
    static constexpr std::array<double, 4> kSnapshotTimes{300.0, 3600.0, 5.0 * 3600.0,
                                                          24.0 * 3600.0};

    // Records a milestone the first time it is reached ("zone 2", "map 1 bought", "level 5").
    void Reach(const std::string& name, double clockSeconds);
    std::optional<double> When(const std::string& name) const;
    // The first-run lesson was shown (its end is the milestone "lesson"); otherwise the report
    // says it was not played (skipped, or finished before).
    void LessonStarted() { lessonPlayed = true; }
    // Called every game second with the state now; keeps snapshots and minute rows.
    void Sample(const Row& now);
    // A purchase with money (counted as a purchase at the last sample's time).
    void Spend(const std::string& kind, double amount);
    // A purchase in the Shop with shares.
    void ShopBuy();
    // The company was sold for `shares` (its shares in all after the sale).
    void CompanySold(int shares);
    void AddShipsSold(long long ships) { shipsSoldBefore += ships; }
    long long ShipsSoldBefore() const { return shipsSoldBefore; }
    void AddAd();
    // The session's end: the last state and the faults the bot found.
    void Finish(const Row& last, long long faults);

    // The report table, one line per figure.
    std::string Table() const;
    // Purchases (money and shares) on each day of the clock, day 1 first.
    std::vector<int> PurchasesPerDay() const;
    std::vector<int> AdsPerDay() const;
    // The longest stretch of play (seconds) without a purchase, within the first `until`
    // seconds of the clock.
    double LongestGap(double until) const;
    // How long the earnings rate took to double near the end of each day: day d's earnings
    // against day d − 1's (day 1: its last quarter against its third); nullopt where it did not
    // grow.
    std::vector<std::optional<double>> DoublingHours() const;
    int CompanySales() const { return static_cast<int>(sales.size()); }
    // Play seconds since the last purchase (or since the start).
    double PlaySinceLastPurchase() const {
        return last.playSeconds - (purchases.empty() ? 0.0 : purchases.back().play);
    }
    int SharesNow() const { return sharesNow; }
    bool WriteCsv(const std::string& path, std::string& error) const;

    const std::vector<Row>& Rows() const { return rows; }
    const Row& Last() const { return last; }
    const std::map<std::string, double>& Spent() const { return spent; }

private:
    std::map<std::string, double> milestones;
    std::vector<std::string> order;
    std::array<std::optional<Snapshot>, kSnapshotTimes.size()> snapshots;
    std::vector<Row> rows;
    Row last;
    double nextRow = 0.0;
    std::map<std::string, double> spent;
    long long shipsSoldBefore = 0;
    long long adsWatched = 0;
    // When (play seconds, clock seconds) each purchase and advertisement came.
    struct Moment {
        double play = 0.0;
        double clock = 0.0;
    };
    Moment Now() const { return {last.playSeconds, last.clockSeconds}; }
    std::vector<Moment> purchases;
    std::vector<Moment> ads;
    std::vector<Moment> sales;
    int sharesNow = 0;
    long long shopBought = 0;
    // The clock's day of a moment, 0 for the first.
    static int Day(double clockSeconds) { return static_cast<int>(clockSeconds / 86400.0); }
    // All money earned by the clock time (from the minute rows), or nullopt before them.
    std::optional<double> EarnedBy(double clockSeconds) const;
    long long faultCount = 0;
    bool lessonPlayed = false;
};

}  // namespace bot
