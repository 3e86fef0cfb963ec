#include "engine/core/Engine.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/core/DataManager.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/ShipController.hpp"
#include "tests/scenario/yard/YardFixture.hpp"

namespace qf::test {
namespace {

// A save taken at any frame holds a part's count together with its pay: with every part paying
// 100 and nothing spent or sold on the first hull, the saved money is 100 a saved part.
class PartPaySave : public YardFixture {};

TEST_F(PartPaySave, ASaveAtAnyFrameHoldsEachSavedPartsPay) {
    StartYard();
    int savesInsideThePaySecond = 0;
    StepUntil(
        [&] {
            Data()->SaveData();
            const eng::KeyValueStore& saved = *store;
            const int parts = saved.GetInt("numPartCompleted0", 0);
            const float money = saved.GetFloat("moneyTotal", 0.0f);
            EXPECT_EQ(money, 100.0f * static_cast<float>(parts))
                << "a part saved without its pay at " << Now() << " s";
            if (Ship(0) && Ship(0)->numPartCompleted * 100.0 > Ui()->state.moneyTotal) {
                ++savesInsideThePaySecond;  // shown, not yet paid: the case that used to fail
            }
            return Ship(0) && Ship(0)->numPartCompleted >= 6;
        },
        200.0);
    EXPECT_GT(savesInsideThePaySecond, 30);
}

}  // namespace
}  // namespace qf::test
