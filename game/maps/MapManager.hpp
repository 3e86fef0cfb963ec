#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/Prefab.hpp"
#include "game/core/YardHud.hpp"
#include "game/maps/LevelObject.hpp"

#include <string>
#include <vector>

namespace eng {
class GameObject;
class ScrollView;
class Text;
}  // namespace eng

namespace qf {

class LevelController;

// The map list: a card per map and a coming-soon card, each map's income, the second map's
// sale, its timed wait and the switch to another map's yard. Each time away from the game is
// added once to every running wait, when the yard starts or the game comes back from a pause.
class MapManager : public eng::Component {
public:
    // The yard's HUD, handed by the builder; null once it is gone.
    eng::WeakRef<YardHud> hud;

    static MapManager* Instance() { return instance.Get(); }

    LevelDatas levelDatas;
    // A card; its object carries a LevelController.
    eng::Prefab cardTemplate;
    eng::GameObject* panelLevel = nullptr;
    eng::ScrollView* scrollRect = nullptr;
    std::vector<LevelController*> listLevel;

    void InitAllMap();
    // Each card's state as the popup opens.
    void LoadMapStatus();
    // Affordability, income and the wait's countdown; each frame while the popup shows.
    void RefreshLevelMap();
    // The wait of map i is over: the map is open.
    void CompleteUnlock(int i);
    // Adds seconds away to every running wait (negative amounts, a clock set back, add
    // nothing).
    void CountAbsence(int seconds);
    // The running waits count the game's time whether or not the list is open.
    void CountWait(float dt);
    // The card of a map, or null.
    LevelController* Card(int map) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    // Seconds since the last save, from its stored time.
    int SecondsAway() const;
    void SetCardState(int i);
    void Refresh(float dt);

    // What the open popup last wrote on each card, so an unchanged figure is not formatted
    // again every frame (a text changed by anything else is written afresh).
    struct CardText {
        double income = -1.0;
        std::string incomeText;
        int left = -1;
        std::string leftText;
    };
    static void ShowIncome(eng::Text* text, double income, CardText& shown);
    static void ShowTimeLeft(eng::Text* text, int left, CardText& shown);

    static inline eng::WeakRef<MapManager> instance;
    bool pausedSinceSave = false;
    std::vector<CardText> shownText;
};

}  // namespace qf
