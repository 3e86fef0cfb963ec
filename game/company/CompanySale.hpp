#pragma once
#include <string>
#include <vector>

namespace eng {
class KeyValueStore;
}  // namespace eng

namespace qf {

struct CompanyState;

// What a sale of the company does to the save: the yard's progress (money, maps, zones,
// upgrade levels, the player's level, the ships on the road and in the sale yard) goes back to
// a new game's, the company's shares and the Shop's levels are written, and the workshops the
// Shop's head start keeps are open. Captains, settings, the lesson, the day's rewards and
// advertisements, and every key it does not know stay as they are.
class CompanySale {
public:
    // The keys of the progress a sale forgets.
    static std::vector<std::string> ProgressKeys();
    // Forgets the progress and writes the company after a sale; the next yard loads map 0.
    static void Apply(eng::KeyValueStore& store, const CompanyState& company);
};

}  // namespace qf
