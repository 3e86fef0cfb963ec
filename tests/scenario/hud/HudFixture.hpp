#pragma once
#include "content/ui/Hud.hpp"
#include "game/core/economy/UpgradeKind.hpp"
#include "game/core/economy/quayForge_Ecotable.hpp"
#include "tests/support/GameFixture.hpp"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class Button;
}

namespace qf {
class OperatorManager;
class PopupUpgrade;
class UpgradeController;
}  // namespace qf

namespace qf::test {

// A yard with the real managers and the real HUD over a small economy table:
// - 61 rows a sheet (levels up to 60); level L of every kind costs 100 × L in every zone;
// - every earning level pays 100 a part at speed 1;
// - the crew is 1 + (L − 1) / 4 workers: a new whole worker every fourth level;
// - zones 2 and 3 of map 0 cost 1000 and 5000 to unlock.
// Three workshops stand at x = −12, 0, 12 (z = −8), each in three looks (a new one every 40
// earning levels), with their zone grounds at z = 4.
class HudFixture : public GameFixture {
protected:
    static constexpr int kSceneIndex = 1;
    static constexpr int kRows = 61;
    static constexpr double kZone2Price = 1000.0;
    static constexpr double kZone3Price = 5000.0;
    // The colour of the flying coin's image.
    static constexpr glm::vec4 kCoinGold{1.0f, 0.8f, 0.15f, 1.0f};

    HudFixture();

    void PrepareEngine(eng::Engine& fresh) override;
    // Writes the saved values and loads the yard, then runs its first frame.
    void StartYard();

    OperatorManager* Crew() const;
    PopupUpgrade* Popup() const;
    UpgradeController* Row(int zone, int kind) const;
    UpgradeController* Row(int zone, UpgradeKind kind) const {
        return Row(zone, static_cast<int>(kind));
    }

    // Clicks a button as a finger would: pressed and released over it, one frame each.
    void Click(const eng::Button* button);
    // Presses on a zone's ground or workshop (zone 1..3) for a number of frames, then releases.
    void PressZone(int zone, int frames);
    void PressWorkshop(int zone, int frames);
    // Taps a workshop and waits until its popup has slid in.
    void OpenWorkshop(int zone);
    static glm::vec3 WorkshopPosition(int zone);
    static glm::vec3 ZonePosition(int zone);
    // The sale yard's house, beside which the sale captain stands.
    static constexpr glm::vec3 kSaleHouse{30.0f, 0.0f, -8.0f};

    quayForge_Ecotable table;
    // The map whose yard the scene is.
    int map = 0;
    // Builds more of the scene after the HUD, when set.
    std::function<void(eng::Engine&)> buildExtra;
    // Values stored before the yard loads; by default the tutorial is over.
    std::vector<std::pair<std::string, int>> savedInts{{"tutorialStep", 4}};
    std::vector<std::pair<std::string, float>> savedFloats;

private:
    void PressAt(const glm::vec3& world, int frames);
};

}  // namespace qf::test
