/*
 * Gathers a snapshot of the running game into one JSON object from the engine, the canvas and the
 * popups. Positions are worked out as points in drawable pixels and then pass through one
 * conversion to the page's CSS pixels. Several keys are written only while their object exists or
 * shows, so a reader has to test for a key before using it.
 */
#include "app/web/WebStatus.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SummaryProvider.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/platform/web/WebCanvas.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/cloud/CloudSync.hpp"
#include "game/cloud/PopupCloudSave.hpp"
#include "game/settings/PopupSaveCode.hpp"
#include "game/upgrades/PopupUpgrade.hpp"
#include "game/yard/GameManager.hpp"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <optional>

namespace {

// Searches depth first in child order and does not test the root itself. A child's whole subtree
// is searched before its next sibling, so of two objects with the same name the first in that
// order wins. The active state is not looked at here.
const eng::GameObject* FindBelow(const eng::GameObject& root, std::string_view name) {
    for (const eng::Transform* child : root.transform.Children()) {
        if (child->gameObject->name == name) {
            return child->gameObject;
        }
        if (const eng::GameObject* found = FindBelow(*child->gameObject, name)) {
            return found;
        }
    }
    return nullptr;
}

// A point of the screen (drawable pixels) where a tap lands on the object's box and not on the
// HUD bars: the hit nearest the box's own centre, from a grid over the middle of the screen.
std::optional<glm::vec2> TapPoint(const eng::Camera& camera, const eng::GameObject& object,
                                  glm::ivec2 drawable) {
    // Without a collider there is nothing to cast a ray against, so the object gets no tap point.
    const auto* box = object.GetComponentInChildren<eng::BoxCollider>();
    if (!box) {
        return std::nullopt;
    }
    const eng::OrientedBox world = box->WorldBox();
    const glm::vec2 centre(camera.WorldToScreenPoint(world.centre));
    const glm::vec2 size(drawable);
    std::optional<glm::vec2> best;
    float bestDistance = 0.0f;
    // 24 steps give 25 samples on each axis, 625 rays in all, both ends included. On a drawable
    // 540 pixels wide the columns run from 27 to 513, 20.25 pixels apart, so the answer is only as
    // fine as that grid.
    constexpr int kSteps = 24;
    for (int iy = 0; iy <= kSteps; ++iy) {
        for (int ix = 0; ix <= kSteps; ++ix) {
            // x over 5..95 % of the width, y over 15..80 % of the height from the bottom.
            const glm::vec2 p(size.x * (0.05f + 0.9f * static_cast<float>(ix) / kSteps),
                              size.y * (0.15f + 0.65f * static_cast<float>(iy) / kSteps));
            // A negative result counts as a miss, zero and above as a hit. Only this one box is
            // tested, not what may stand in front of it.
            if (world.Raycast(camera.ScreenPointToRay(p)) < 0.0f) {
                continue;
            }
            const float d = glm::distance(p, centre);
            // The first hit is taken whatever its distance, so the starting 0 in bestDistance is
            // never compared. On a tie the earlier sample stays.
            if (!best || d < bestDistance) {
                best = p;
                bestDistance = d;
            }
        }
    }
    return best;
}

}  // namespace

std::string WebStatus::Json(const eng::Engine& engine, const eng::WebCanvas& canvas,
                            long long displayedFrames, int mostFingers, double frameMs) {
    nlohmann::json status;
    status["frameMs"] = frameMs;
    status["mostFingers"] = mostFingers;
    status["scene"] = engine.scenes.ActiveSceneIndex();
    status["frames"] = displayedFrames;
    status["steps"] = engine.time.frameCount;
    status["quit"] = engine.QuitRequested();
    status["money"] = eng::SummaryProvider::Collect(engine).money;
    const qf::PopupUpgrade* popup = qf::PopupUpgrade::Instance();
    // Written on every call, as false when there is no popup instance.
    status["popupOpen"] = popup != nullptr && popup->isOpen;
    const glm::ivec2 drawable = canvas.DrawableSize();
    status["drawable"] = {drawable.x, drawable.y};
    status["worldScale"] = canvas.WorldScale();
    status["batterySaver"] = engine.framePolicy.SaverOn();
    const eng::Camera* camera = eng::Camera::Main(engine);
    // The zoom key is left out when there is no main camera, and the workshop's tap point below
    // needs the camera too.
    if (camera) {
        status["zoom"] = camera->orthographicSize;
    }
    // Drawable pixels (origin bottom left) to the page's CSS pixels.
    const glm::vec2 css = canvas.CssSize();
    const glm::vec2 origin = canvas.CssOrigin();
    // Scales by CSS size over drawable size and flips y, because the page counts downwards from
    // the top. With a drawable of 1080 by 1920 shown at 540 by 960 from origin 0, 0, the point
    // 270, 480 becomes 135, 720.
    auto toPage = [&](glm::vec2 p) {
        return nlohmann::json::array({origin.x + p.x * css.x / static_cast<float>(drawable.x),
                                      origin.y + (static_cast<float>(drawable.y) - p.y) * css.y /
                                                     static_cast<float>(drawable.y)});
    };
    const eng::GameObject* workshop = engine.Find("Workshop0");
    if (camera && workshop) {
        // The key is missing when no ray of the grid hits the box, for example when the workshop
        // is out of view.
        if (std::optional<glm::vec2> tap = TapPoint(*camera, *workshop, drawable)) {
            status["workshop0"] = toPage(*tap);
        }
    }
    if (const qf::GameManager* manager = qf::GameManager::Instance()) {
        status["offlineOffer"] = manager->moneyOffline;
    }
    const eng::GameObject* exit = engine.Find("PopupExit");
    status["exitPopup"] = exit != nullptr && exit->ActiveInHierarchy();
    // The welcome-back popup and its plain collect button, while it shows.
    const eng::GameObject* earning = engine.Find("PopupEarning");
    status["earningPopup"] = earning != nullptr && earning->ActiveInHierarchy();
    if (earning && earning->ActiveInHierarchy()) {
        if (const eng::GameObject* collect = FindBelow(*earning, "Collect")) {
            if (const auto* rect = collect->GetComponent<eng::RectTransform>()) {
                status["collect"] = toPage(rect->ScreenBounds().Center());
            }
        }
    }
    // The settings and its save code buttons, and the save code's panel with its message.
    auto centreOf = [&](const eng::GameObject* object) -> std::optional<nlohmann::json> {
        // A null object is allowed, so a failed FindBelow can be passed straight in: it gives a
        // null rect, and the test below then returns before it touches the object.
        const auto* rect = object ? object->GetComponent<eng::RectTransform>() : nullptr;
        if (!rect || !object->ActiveInHierarchy()) {
            return std::nullopt;
        }
        return toPage(rect->ScreenBounds().Center());
    };
    // Writes the key only for an active object with a rect, so the key's presence tells the page
    // that the button is showing.
    auto place = [&](const char* key, const eng::GameObject* object) {
        if (std::optional<nlohmann::json> at = centreOf(object)) {
            status[key] = *at;
        }
    };
    if (const eng::GameObject* menu = engine.Find("BottomMenu")) {
        place("settingsButton", FindBelow(*menu, "Settings"));
    }
    const eng::GameObject* settings = engine.Find("PopupSetting");
    // Tells whether the object exists, not whether it is active, unlike exitPopup and earningPopup
    // above.
    status["settings"] = settings != nullptr;
    if (settings) {
        place("exportSave", FindBelow(*settings, "ExportSave"));
        place("importSave", FindBelow(*settings, "ImportSave"));
        place("quitButton", FindBelow(*settings, "Quit"));
    }
    if (exit) {
        place("exitYes", FindBelow(*exit, "Yes"));
    }
    if (const eng::GameObject* code = engine.Find("PopupSaveCode")) {
        if (const auto* popup = code->GetComponent<qf::PopupSaveCode>();
            popup && popup->textMessage) {
            status["saveCode"] = popup->textMessage->text;
            place("saveCodeOk", popup->buttonOk);
            place("saveCodeConfirm", popup->buttonConfirm);
        }
    }
    // The cloud save: how it goes, and its panel's buttons while it shows (never the token; the
    // pairing code only as the panel shows it, on the screen anyway).
    if (const qf::CloudSync* sync = qf::CloudSync::Instance()) {
        // The whole cloud object is left out while there is no CloudSync instance. A pending
        // conflict is reduced to a yes or no.
        nlohmann::json cloud;
        cloud["linked"] = sync->Linked();
        cloud["busy"] = sync->Busy();
        cloud["status"] = sync->Status();
        cloud["conflict"] = sync->PendingConflict().has_value();
        cloud["comparison"] = qf::PopupCloudSave::Comparison(*sync);
        status["cloud"] = cloud;
    }
    if (settings) {
        place("cloudSaveButton", FindBelow(*settings, "CloudSaveButton"));
    }
    if (const eng::GameObject* keeper = engine.Find("CloudSave")) {
        // The component is looked up on the keeper, but the activity of its separate panel decides
        // whether the keys below appear. cloudPanel is only ever written as true, so a closed
        // panel shows as a missing key.
        if (const auto* popup = keeper->GetComponent<qf::PopupCloudSave>();
            popup && popup->panel && popup->panel->ActiveInHierarchy()) {
            status["cloudPanel"] = true;
            if (popup->textFirst) {
                status["cloudFirstText"] = popup->textFirst->text;
            }
            place("cloudFirst", popup->buttonFirst);
            place("cloudSecond", popup->buttonSecond);
            // The pad can be hidden while the panel shows, so its keys need both to be active.
            if (popup->pad && popup->pad->ActiveInHierarchy()) {
                place("cloudPaste", FindBelow(*popup->pad, "Paste"));
                status["cloudTyped"] = popup->Typed();
                if (popup->textPrompt) {
                    status["cloudPrompt"] = popup->textPrompt->text;
                }
            }
        }
    }
    // dump() throws on a string that is not valid UTF-8, so every text stored above has to be
    // UTF-8.
    return status.dump();
}
