#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "game/core/YardHud.hpp"

namespace eng {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace qf {

class DataManager;
class UnlockMap;

// One card of the map list: a map's picture, name and income, and its way from locked to for
// sale, waiting (a filling bar, a clock and a watch button that shortens the wait) and open.
class LevelController : public eng::Component {
public:
    // The yard's HUD, handed by the builder; null once it is gone.
    eng::WeakRef<YardHud> hud;

    int levelIndex = 0;
    // Holders of the map's picture and of the locked picture.
    eng::GameObject* icon = nullptr;
    eng::GameObject* iconLock = nullptr;
    eng::GameObject* currentLocated = nullptr;
    eng::Text* textName = nullptr;
    eng::Text* textMoneyPerSec = nullptr;
    eng::Button* buttonOpen = nullptr;
    eng::Button* buttonUnlock = nullptr;
    eng::Text* textUnlockCost = nullptr;
    // The unlock button's caption: "Unlock", or what is missing while it cannot pay.
    eng::Text* textUnlockCaption = nullptr;
    eng::GameObject* imageDisable = nullptr;
    eng::GameObject* imageLockMap = nullptr;
    eng::GameObject* objComingSoon = nullptr;
    eng::GameObject* progressUnlockObject = nullptr;
    eng::Image* progressUnlock = nullptr;
    eng::Text* textTimeUnlock = nullptr;
    eng::Button* buttonWatch = nullptr;
    eng::Text* textTimeAds = nullptr;
    // The card's background; its animator draws the eye to the second map the first time.
    eng::GameObject* mBgObject = nullptr;
    eng::Animator* animBg = nullptr;

    // Buys the unlock: the price is paid and the wait starts.
    void OnClickButtonUnlock();
    // The watch button: a rewarded advertisement for this card; only a watched one shortens
    // the wait, and without one loaded the no-advertisement notice shows.
    void OnClickWatch();
    // A rewarded advertisement was watched for this card: the wait is shorter by time_ads.
    void WatchSucessfully();
    // Saves the game and opens this map's yard.
    void OnClickOpenLevel();

    void OnEnable() override;

    // The economy row that prices map `map`'s unlock and its wait, or null.
    static const UnlockMap* UnlockRow(int map);
    // Map `map` has been bought and its wait is running.
    static bool WaitingToUnlock(const DataManager& data, int map);
};

}  // namespace qf
