/*
 * Answers the quit confirmation: a set onConfirm replaces the engine's own quit, and Close hides
 * the HUD's popupExit.
 */
#include "game/ui/PopupExit.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/YardHud.hpp"

namespace qf {

void PopupExit::OnClickYes() {
    if (onConfirm) {
        onConfirm();
        return;
    }
    GetEngine().Quit();
}

void PopupExit::Close() {
    if (YardHud* ui = hud.Get(); ui && ui->popupExit) {
        ui->popupExit->SetActive(false);
    }
}

}  // namespace qf
