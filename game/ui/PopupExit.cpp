#include "game/ui/PopupExit.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/hud/GameUIManager.hpp"

namespace qf {

void PopupExit::OnClickYes() {
    GetEngine().Quit();
}

void PopupExit::Close() {
    if (GameUIManager* ui = GameUIManager::Instance(); ui && ui->popupExit) {
        ui->popupExit->SetActive(false);
    }
}

}  // namespace qf
