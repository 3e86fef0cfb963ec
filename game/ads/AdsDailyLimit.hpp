#pragma once
#include <array>
#include <string>

namespace eng {
class Engine;
}  // namespace eng

namespace qf {

// How many advertisements of each offer the player may still watch today. A day is the local
// calendar day; the counts are saved at every watch, so a restart gives nothing back, and a
// clock set back keeps the later day's counts.
class AdsDailyLimit {
public:
    enum Offer {
        kSpeed,
        kIncome,
        kInvestor,
        kCompleteTest,
        kSpeedTest,
        kMapWait,
        kCollect,
        kCount
    };
    // The advertisements a day of each offer.
    static constexpr std::array<int, kCount> kPerDay{3, 4, 3, 3, 2, 1, 2};

    // What is left of the offer today (0 once its limit is reached).
    static int Left(const eng::Engine& engine, Offer offer);
    // Counts one watched advertisement of the offer.
    static void Count(eng::Engine& engine, Offer offer);
    // "3 of 4 left today".
    static std::string LeftText(const eng::Engine& engine, Offer offer);

private:
    static int Today(const eng::Engine& engine);
};

}  // namespace qf
