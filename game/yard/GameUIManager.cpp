/*
 * Holds the player's balance and pays for finished parts. Start fills each zone's base pay and
 * upgrade levels from DataManager, and InitMoney later multiplies that base pay, shows a pooled
 * coin over the worker's head and adds the amount. Both gains and spending pass through one clamp,
 * so the balance stays a value that a float can hold.
 */
#include "game/yard/GameUIManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/core/PoolObjectManager.hpp"
#include "game/core/UnitConverter.hpp"
#include "game/yard/GameManager.hpp"

#include <algorithm>
#include <limits>

namespace qf {

namespace {

// The clamp comes before the cast, because converting a double beyond float's range is undefined.
// The cast rounds to float steps: 16777217 becomes 16777216, so a tiny gain on a huge balance can
// vanish.
double ClampToFloat(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<double>(static_cast<float>(std::clamp(value, 0.0, kMax)));
}

// Fades a graphic to transparent white over the seconds, bound to its object.
void FadeOut(eng::Engine& engine, eng::Graphic* graphic, float seconds) {
    // A pooled coin was left transparent by its last fade, so the colour is made opaque again
    // first.
    graphic->color = {1.0f, 1.0f, 1.0f, 1.0f};
    engine.tweens
        .To<glm::vec4>([graphic] { return graphic->color; },
                       [graphic](const glm::vec4& c) { graphic->color = c; },
                       glm::vec4(1.0f, 1.0f, 1.0f, 0.0f), seconds)
        ->SetEase(eng::Ease::Linear)
        .SetTarget(*graphic);
}

}  // namespace

void GameUIManager::Awake() {
    instance = eng::WeakRef<GameUIManager>(this);
}

void GameUIManager::Start() {
    // Set before the early return, so without a DataManager the three zones pay 0.
    listIncome.assign(3, 0.0);
    if (PoolObjectManager* pools = PoolObjectManager::Instance()) {
        pools->StartPooling();
    }
    DataManager* data = DataManager::Instance();
    if (!data) {
        return;
    }
    data->LoadData();
    const LoadingManager* loading = LoadingManager::Instance();
    // The data lists number zones across all maps. With 3 zones a map, map 2 starts at global zone
    // 6; without a LoadingManager the first map is used.
    const int base = (loading ? loading->currentMap : 0) * DataManager::kZonesPerMap;
    listListUpgradeLevel.clear();
    for (int z = 0; z < DataManager::kZonesPerMap; ++z) {
        const int g = base + z;
        listListUpgradeLevel.push_back(
            {data->listLevelEarning[g], data->listLevelSpeed[g], data->listLevelWorker[g]});
        const auto& income = data->listUpgradeIncome;
        if (!income.empty()) {
            // A level outside the table uses its nearest row: with 50 rows, level 60 reads row 49.
            // The column is the global zone.
            int row = std::clamp(data->listLevelEarning[g], 0, static_cast<int>(income.size()) - 1);
            listIncome[z] = income[row][g];
        }
    }
}

void GameUIManager::OnDestroy() {
    // A newer instance may already have taken the slot in its Awake, and it must keep it.
    if (instance.Get() == this) {
        instance = eng::WeakRef<GameUIManager>();
    }
}

void GameUIManager::AddMoney(double money) {
    moneyTotal = ClampToFloat(moneyTotal + money);
}

void GameUIManager::SpendMoney(double money) {
    // Spending 50 with 30 held leaves 0, not a debt.
    moneyTotal = ClampToFloat(moneyTotal - money);
}

void GameUIManager::InitMoney(eng::GameObject* target, int zone) {
    const GameManager* game = GameManager::Instance();
    double boost = game && game->hooks.captainIncomeBoost ? game->hooks.captainIncomeBoost(zone)
                                                           : 0.0;
    double koeff = game ? game->koeffmoney : 1.0;
    double income = zone >= 0 && zone < static_cast<int>(listIncome.size()) ? listIncome[zone] : 0.0;
    // The captain's boost adds to the multiplier instead of compounding with it: income 100, koeff
    // 2 and boost 0.5 pay 250.
    double amount = income * (koeff + boost);

    PoolObjectManager* pools = PoolObjectManager::Instance();
    // The coin is only for show: without a pool, target or camera it is skipped and the amount is
    // still paid below.
    eng::GameObject* coin = pools ? pools->GetNextObjectPooling("money") : nullptr;
    const eng::Camera* camera = eng::Camera::Main(GetEngine());
    if (coin && target && camera) {
        eng::Engine& engine = GetEngine();
        coin->transform.localScale = glm::vec3(1.0f);
        if (coin->transform.ChildCount() >= 2) {
            if (auto* image = coin->transform.GetChild(0)->gameObject->GetComponent<eng::Graphic>()) {
                FadeOut(engine, image, 1.0f);
            }
            if (auto* text = coin->transform.GetChild(1)->gameObject->GetComponent<eng::Text>()) {
                text->text = UnitConverter::Convert(amount);
                FadeOut(engine, text, 1.0f);
            }
        }
        glm::vec3 screen = camera->WorldToScreenPoint(target->transform.Position());
        coin->transform.SetPosition({screen.x, screen.y, 0.0f});
        coin->SetActive(true);
        // The rise ends at 0.7 s, while the fade and the hiding below take a full second.
        engine.tweens.LocalMove(coin->transform, coin->transform.localPosition + glm::vec3(0, 150, 0), 0.7f)
            ->SetEase(eng::Ease::Linear);
        // The weak reference lets the delayed call skip a coin destroyed in the meantime.
        eng::WeakRef<eng::GameObject> ref(coin);
        engine.invokes.Add(this, "HideCoin", 1.0f, 0.0f, [ref] {
            if (eng::GameObject* o = ref.Get()) {
                o->SetActive(false);
            }
        });
    }
    AddMoney(amount);
}

void GameUIManager::ShowOfflineIncome(const std::string& amount) {
    if (offlineIncome) {
        offlineIncome->text = amount;
    }
    if (popupEarning) {
        popupEarning->SetActive(true);
    }
}

}  // namespace qf
