/*
 * Handles the claim button of a time-online reward row. A claim is checked against the saved
 * state, marked there, paid through the HUD and shown on the row. It also restarts the online
 * clock and advances the claim count, which the popup uses to pick the row it counts down.
 */
#include "game/rewards/SessionRewardController.hpp"

#include "engine/anim/ParticleEffect.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/Show.hpp"
#include "game/core/YardHud.hpp"
#include "game/rewards/PopupSessionReward.hpp"
#include "game/settings/SoundManager.hpp"

#include <algorithm>

namespace qf {

// Takes the larger of the table's sum and the income share, so rewards keep up with a growing
// yard. With income 10 per second and a row of 600 s the share is 0.15 * 10 * 600 = 900: a table
// sum of 500 pays 900, one of 1000 pays 1000. A negative income counts as zero.
double SessionRewardController::Reward(double tableReward, int seconds, double incomePerSecond) {
    return std::max(tableReward, kIncomeShare * std::max(0.0, incomePerSecond) * seconds);
}

namespace {

void Burst(eng::ParticleEffect* effect, const glm::vec3& at) {
    if (!effect) {
        return;
    }
    effect->gameObject->transform.localPosition = at;
    effect->Play();
}

}  // namespace

void SessionRewardController::OnClaim() {
    DataManager* data = DataManager::Instance();
    YardHud* ui = hud.Get();
    // The row index must fit both the reward table and the saved claim list, as both are indexed
    // with it below.
    if (!data || !ui || !data->upgradeDatas || idSession < 0 ||
        idSession >= static_cast<int>(data->upgradeDatas->Session_Reward.size()) ||
        idSession >= static_cast<int>(data->state.listSessionClaim.size())) {
        return;
    }
    const SessionRewardData& row =
        data->upgradeDatas->Session_Reward[static_cast<size_t>(idSession)];
    // Each row pays once, and only when the clock has reached its time.
    if (data->state.listSessionClaim[static_cast<size_t>(idSession)] == 1 ||
        data->state.timeOnline < static_cast<float>(row.time)) {
        return;
    }
    GetLog().Write("claim");
    Show(icon, false);
    Show(imageIconReady, false);
    Show(imageClaimed, true);
    if (buttonClaim) {
        buttonClaim->interactable = false;
    }
    data->state.listSessionClaim[static_cast<size_t>(idSession)] = 1;
    ui->AddMoney(Reward(row.reward, row.time, data->IncomePerSecond()));
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayReward();
    }
    PopupSessionReward* popup = PopupSessionReward::Instance();
    Show(popup ? popup->imageNew : nullptr, false);
    // Rows are timed from the previous claim, not from the start of the day.
    data->state.timeOnline = 0.0f;
    Burst(ui->effMoneyUI, {0.0f, 0.0f, 0.0f});
    Burst(ui->effGiftBlastUI, gameObject->transform.localPosition);
    if (idSession > 1) {
        Show(popup ? popup->buttonGiftbox : nullptr, false);
    } else {
        data->state.isSessionRewardClaimed = 0;
    }
    data->state.numSessionRewardClaimed += 1;
}

}  // namespace qf
