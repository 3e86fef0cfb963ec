/*
 * Builds the map list and the recipes for its cards, and draws the small yard pictures on them.
 * Build makes the frame and the scroll view, then adds a MapManager to the handlers object and
 * gives it the list, one card prefab and a LevelObject for each yard, plus a last one without a
 * yard. The prefabs are functions that create their objects when they run. CardTemplate lays out
 * the parts of all card states at once and stores them in a LevelController, which also receives
 * the buttons' clicks. DrawYardPicture turns a YardLayout into flat rectangles.
 */
#include "content/ui/MapPopupBuilder.hpp"

#include "content/ui/FramePopupBuilder.hpp"
#include "content/ui/HudWidgets.hpp"
#include "content/yard/YardLayout.hpp"
#include "content/yard/YardMap0.hpp"
#include "content/yard/YardMap1.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/ClipLibrary.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/StartOrder.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/maps/LevelController.hpp"
#include "game/maps/MapManager.hpp"

#include <algorithm>

namespace content {

namespace {

using W = HudWidgets;

// The picture boxes on the card and the drawing in YardPicture both use this size; if they
// differed, the yard would overrun its box or leave part of it bare.
constexpr float kPictureWidth = 400.0f;
constexpr float kPictureHeight = 290.0f;
constexpr glm::vec4 kShade{0.05f, 0.08f, 0.20f, 0.6f};

// One plain coloured rectangle, the piece that yard pictures are made of. Raycasts are off, so the
// many pieces do not catch a tap or drag meant for the list.
eng::Image* Flat(eng::Engine& e, eng::Transform* parent, const char* name, glm::vec2 anchor,
                 glm::vec2 pos, glm::vec2 size, const glm::vec4& color) {
    eng::RectTransform* rect = W::Box(e, name, parent, anchor, pos, size);
    auto* image = rect->gameObject->AddComponent<eng::Image>();
    image->color = color;
    image->raycastTarget = false;
    return image;
}

eng::Text* Label(eng::Engine& e, eng::Transform* parent, const char* name, glm::vec2 anchor,
                 glm::vec2 pos, glm::vec2 size, const char* text, float font,
                 const glm::vec4& color = W::kWhite) {
    eng::RectTransform* rect = W::Box(e, name, parent, anchor, pos, size);
    return W::Label(e, &rect->gameObject->transform, "Text", text, font, color);
}

// The coming-soon card's picture: a misty sea with a question mark.
eng::Prefab UnknownPicture() {
    return eng::Prefab{
        "Unknown", [](eng::Engine& e) {
            eng::RectTransform* root = eng::RectTransform::Create(e, "Unknown");
            // The anchors span the parent and the size adds nothing, so the picture fills
            // whichever box it is put in.
            root->anchorMin = {0.0f, 0.0f};
            root->anchorMax = {1.0f, 1.0f};
            root->sizeDelta = {0.0f, 0.0f};
            W::Panel(root, {0.36f, 0.42f, 0.52f, 1.0f}, 24.0f, 6.0f)->raycastTarget = false;
            W::Label(e, &root->gameObject->transform, "Mark", "?", 180.0f,
                     {0.85f, 0.88f, 0.95f, 1.0f});
            return root->gameObject;
        }};
}

// The layout is copied into the function, because the prefab is kept in the MapManager's level
// data and outlives the array in Build.
eng::Prefab YardPicture(qf::YardLayout layout) {
    return eng::Prefab{"YardPicture", [layout](eng::Engine& e) {
                           eng::RectTransform* root = eng::RectTransform::Create(e, "YardPicture");
                           root->anchorMin = {0.0f, 0.0f};
                           root->anchorMax = {1.0f, 1.0f};
                           root->sizeDelta = {0.0f, 0.0f};
                           MapPopupBuilder::DrawYardPicture(e, &root->gameObject->transform, layout,
                                                            kPictureWidth, kPictureHeight);
                           return root->gameObject;
                       }};
}

// One card holds the parts of every state together: open, locked, for sale, waiting and coming
// soon. Several of them share the lower right corner, so they must not be shown at the same time;
// only the wait bar and the coming-soon sign start hidden here.
eng::Prefab CardTemplate() {
    return eng::Prefab{
        "MapCard", [](eng::Engine& e) {
            eng::RectTransform* card = eng::RectTransform::Create(e, "MapCard");
            card->anchorMin = {0.5f, 1.0f};
            card->anchorMax = {0.5f, 1.0f};
            card->pivot = {0.5f, 1.0f};
            card->sizeDelta = {MapPopupBuilder::kCardWidth, MapPopupBuilder::kCardHeight};
            auto* c = card->gameObject->AddComponent<qf::LevelController>();
            eng::Transform* t = &card->gameObject->transform;

            eng::RectTransform* back = W::Fill(e, "Background", t);
            eng::Image* backImage = W::Panel(back, W::kRow, 40.0f, 6.0f);
            backImage->raycastTarget = false;
            c->mBgObject = back->gameObject;
            auto* glow = back->gameObject->AddComponent<eng::Animator>();
            glow->tintTarget = [backImage](const glm::vec4& tint) { backImage->color = tint; };
            glow->AddState("glow",
                           eng::ClipLibrary::Flash(W::kRow, {1.0f, 0.86f, 0.40f, 1.0f}, 1.2f));
            glow->SetDefaultState("glow");
            // Off at the start, so the card keeps its plain row colour until the animator is
            // enabled through animBg.
            glow->SetEnabled(false);
            c->animBg = glow;

            const glm::vec2 picturePos{24.0f, 0.0f};
            const glm::vec2 pictureSize{kPictureWidth, kPictureHeight};
            // Both boxes are left empty and lie on the same spot; the level data has a prefab for
            // each, the yard's picture and the unknown one.
            c->icon = W::Box(e, "Picture", t, {0.0f, 0.5f}, picturePos, pictureSize)->gameObject;
            c->iconLock =
                W::Box(e, "PictureLocked", t, {0.0f, 0.5f}, picturePos, pictureSize)->gameObject;
            // The locked look over the whole card: the picture shaded with a padlock, and what
            // opens the map in the right column under its name (beside the padlock a small
            // phone has no room for it).
            eng::RectTransform* lock = W::Fill(e, "Locked", t);
            eng::RectTransform* shade = W::Box(e, "Shade", &lock->gameObject->transform,
                                               {0.0f, 0.5f}, picturePos, pictureSize);
            W::Panel(shade, kShade, 24.0f, 0.0f)->raycastTarget = false;
            W::Icon(W::Box(e, "Padlock", &shade->gameObject->transform, {0.5f, 0.5f}, {0, 0},
                           {140.0f, 140.0f}),
                    W::kIconLock);
            // The width is 940 - 400 - 96 = 444. With 24 free at the right the hint starts at 472,
            // which is 48 past the picture's end at 424.
            eng::RectTransform* why =
                W::Box(e, "Hint", &lock->gameObject->transform, {1.0f, 1.0f}, {-24.0f, -104.0f},
                       {MapPopupBuilder::kCardWidth - kPictureWidth - 96.0f, 150.0f});
            eng::Text* hint = W::CardLabel(e, &why->gameObject->transform, "Text",
                                           "Open workshop 3 first", 50.0f);
            hint->wrap = true;
            hint->alignment = eng::TextAlign::UpperLeft;
            c->imageLockMap = lock->gameObject;

            // In the Open button's place, which the map being played does not show; inside the
            // card, where the list's window cannot cut it off.
            eng::RectTransform* here =
                W::Box(e, "YouAreHere", t, {1.0f, 0.0f}, {-24.0f, 40.0f}, {360.0f, 90.0f});
            W::Panel(here, W::kGold, 36.0f, 5.0f)->raycastTarget = false;
            // Dark ink: white on the gold tag read at 1.5:1.
            W::CardLabel(e, &here->gameObject->transform, "Text", "You are here", W::kMinTextSize);
            c->currentLocated = here->gameObject;

            c->textName = Label(e, t, "Name", {1.0f, 1.0f}, {-24.0f, -22.0f}, {480.0f, 80.0f}, "",
                                60.0f, W::kInk);
            c->textName->outlineWidth = 0.0f;
            // Starts at the same height as the lock's hint, so the two would overlap if shown
            // together.
            eng::RectTransform* income =
                W::Box(e, "Income", t, {1.0f, 1.0f}, {-24.0f, -104.0f}, {480.0f, 66.0f});
            c->textMoneyPerSec =
                W::CardLabel(e, &income->gameObject->transform, "Text", "", 50.0f, W::kInkGold);
            c->textMoneyPerSec->alignment = eng::TextAlign::MiddleLeft;
            // The left inset of 110 makes room for the coin: at -76 from the text's edge it spans
            // 34 to 90 in the box and leaves 20 before the digits.
            c->textMoneyPerSec->gameObject->GetComponent<eng::RectTransform>()->Stretch(
                110.0f, 0.0f, 0.0f, 0.0f);
            // The coin goes with the amount.
            W::Coin(e, &c->textMoneyPerSec->gameObject->transform, {0.0f, 0.5f}, {-76.0f, 0.0f},
                    56.0f);

            eng::RectTransform* open =
                W::Box(e, "Open", t, {1.0f, 0.0f}, {-24.0f, 24.0f}, {320.0f, 124.0f});
            c->buttonOpen =
                W::LabelButton(e, open, W::kGreen, "Open", 60.0f, [c] { c->OnClickOpenLevel(); });

            eng::RectTransform* unlock =
                W::Box(e, "Unlock", t, {1.0f, 0.0f}, {-24.0f, 24.0f}, {420.0f, 150.0f});
            c->buttonUnlock = W::Button(unlock, W::kOrange, [c] { c->OnClickButtonUnlock(); });
            // Under the texts, which stay readable on it and say what is missing.
            eng::RectTransform* disable = W::Fill(e, "Disable", &unlock->gameObject->transform);
            // This cover takes no taps itself, so they still reach the Unlock button while it is
            // greyed, and OnClickButtonUnlock is called then too.
            W::Panel(disable, W::kSlate, 36.0f, 5.0f)->raycastTarget = false;
            c->imageDisable = disable->gameObject;
            c->textUnlockCaption = Label(e, &unlock->gameObject->transform, "Caption", {0.5f, 1.0f},
                                         {0.0f, -8.0f}, {400.0f, 60.0f}, "Unlock", 48.0f);
            eng::RectTransform* price = W::Box(e, "Price", &unlock->gameObject->transform,
                                               {0.5f, 0.0f}, {0.0f, 14.0f}, {400.0f, 64.0f});
            W::Coin(e, &price->gameObject->transform, {0.0f, 0.5f}, {60.0f, 0.0f}, 52.0f);
            c->textUnlockCost = W::Label(e, &price->gameObject->transform, "Text", "", 50.0f);

            // The box is 240 high: the bar takes the top 76, the watch button the bottom 124, and
            // 40 stay free between them.
            eng::RectTransform* wait =
                W::Box(e, "Wait", t, {1.0f, 0.0f}, {-24.0f, 24.0f}, {480.0f, 240.0f});
            eng::Transform* wt = &wait->gameObject->transform;
            eng::RectTransform* bar =
                W::Box(e, "Bar", wt, {0.5f, 1.0f}, {0.0f, 0.0f}, {480.0f, 76.0f});
            W::Panel(bar, {0.08f, 0.16f, 0.40f, 1.0f}, 38.0f, 5.0f)->raycastTarget = false;
            // Inset by 6 on each side; the fill's corner radius of 32 is the bar's 38 less that
            // inset, so the two curves run parallel.
            eng::RectTransform* fill = W::Fill(e, "Fill", &bar->gameObject->transform, 6.0f);
            c->progressUnlock = W::Panel(fill, W::kGreen, 32.0f, 0.0f);
            c->progressUnlock->raycastTarget = false;
            // Progress is shown by cutting the image off, not by resizing it: 0 is empty, 0.25
            // shows the left quarter.
            c->progressUnlock->fillMethod = eng::FillMethod::Horizontal;
            c->progressUnlock->fillOrigin = eng::FillOrigin::Left;
            c->progressUnlock->SetFillAmount(0.0f);
            W::Icon(W::Box(e, "Clock", &bar->gameObject->transform, {0.0f, 0.5f}, {14.0f, 0.0f},
                           {56.0f, 56.0f}),
                    W::kIconClock);
            c->textTimeUnlock = W::Label(e, &bar->gameObject->transform, "Time", "", 46.0f);
            eng::RectTransform* watch =
                W::Box(e, "Watch", wt, {0.5f, 0.0f}, {0.0f, 0.0f}, {420.0f, 124.0f});
            c->buttonWatch = W::Button(watch, W::kBlue, [c] { c->OnClickWatch(); });
            W::Icon(W::Box(e, "Video", &watch->gameObject->transform, {0.0f, 0.5f}, {30.0f, 0.0f},
                           {70.0f, 70.0f}),
                    eng::Icon::kVideo);
            c->textTimeAds = Label(e, &watch->gameObject->transform, "Time", {1.0f, 0.5f},
                                   {-20.0f, 0.0f}, {280.0f, 100.0f}, "", 52.0f);
            wait->gameObject->SetActive(false);
            c->progressUnlockObject = wait->gameObject;

            eng::RectTransform* soon =
                W::Box(e, "ComingSoon", t, {1.0f, 0.0f}, {-24.0f, 60.0f}, {480.0f, 110.0f});
            W::Panel(soon, W::kPanelLight, 40.0f, 5.0f)->raycastTarget = false;
            W::Label(e, &soon->gameObject->transform, "Text", "Coming soon", 56.0f);
            soon->gameObject->SetActive(false);
            c->objComingSoon = soon->gameObject;
            return card->gameObject;
        }};
}

}  // namespace

// Painted back to front: each piece is a new child of parent and covers those made before it, so
// the order of sea, water, ground, ships and buildings matters. Pieces are added and none are
// removed, so a second call on the same parent would stack a second picture on the first.
void MapPopupBuilder::DrawYardPicture(eng::Engine& e, eng::Transform* parent,
                                      const qf::YardLayout& y, float width, float height) {
    // The camera's bounds are the edges of the picture. The ground plane is x and z, so the y of
    // lo, hi and span stands for world z.
    const glm::vec2 lo(y.cameraBoundsMin.x, y.cameraBoundsMin.z);
    const glm::vec2 hi(y.cameraBoundsMax.x, y.cameraBoundsMax.z);
    // At least 1 on each axis, so the divisions below never meet a zero span.
    const glm::vec2 span = glm::max(hi - lo, glm::vec2(1.0f));
    // World x to the right, world z upwards (the sea at the top).
    auto at = [&](float x, float z) {
        // With x bounds of -20 to 30 and a width of 400, x = 5 gives 25 / 50 * 400 = 200, the
        // middle.
        return glm::vec2((x - lo.x) / span.x * width, (z - lo.y) / span.y * height);
    };
    // Takes world corners, smaller values first, and cuts them to the picture's edges, so ground
    // that reaches past the camera's bounds is trimmed instead of running off the card.
    auto rect = [&](const char* name, float x0, float z0, float x1, float z1,
                    const glm::vec3& color) {
        x0 = std::clamp(x0, lo.x, hi.x);
        x1 = std::clamp(x1, lo.x, hi.x);
        z0 = std::clamp(z0, lo.y, hi.y);
        z1 = std::clamp(z1, lo.y, hi.y);
        // A piece wholly outside collapses to nothing and is dropped: 35 to 40 with an upper bound
        // of 30 becomes 30 to 30. Corners in the wrong order are dropped too.
        if (x1 <= x0 || z1 <= z0) {
            return;
        }
        const glm::vec2 a = at(x0, z0);
        const glm::vec2 b = at(x1, z1);
        Flat(e, parent, name, {0.0f, 0.0f}, a, b - a, glm::vec4(color, 1.0f));
    };
    rect("Sea", lo.x, lo.y, hi.x, hi.y, y.palette.water);
    for (const qf::GroundRect& g : y.water) {
        rect("Water", g.minX, g.minZ, g.maxX, g.maxZ, g.color);
    }
    for (const qf::GroundRect& g : y.ground) {
        rect("Ground", g.minX, g.minZ, g.maxX, g.maxZ, g.color);
    }
    const glm::vec3 hull(0.86f, 0.16f, 0.14f);
    for (const qf::ZoneLayout& zone : y.zones) {
        const glm::vec3 s = zone.shipPosition;
        const float hb = zone.ship.beam * 0.5f;
        const float hl = zone.ship.length * 0.5f;
        // Ships lie along z: with x = 10, z = 20, beam 8 and length 30 the hull spans x 6 to 14
        // and z 5 to 35.
        rect("Hull", s.x - hb, s.z - hl, s.x + hb, s.z + hl, hull);
        const glm::vec3 w = zone.workshopPosition;
        // Workshop and crane are marks of a fixed size around their position, 6 by 6 and 2.4 by
        // 2.4 in world units, as the layout's real sizes are not consulted.
        rect("Workshop", w.x - 3.0f, w.z - 3.0f, w.x + 3.0f, w.z + 3.0f, y.palette.workshopRoof);
        const glm::vec3 c = zone.craneHome;
        rect("Crane", c.x - 1.2f, c.z - 1.2f, c.x + 1.2f, c.z + 1.2f, y.palette.crane);
    }
    const glm::vec3 h = y.saleYard.saleHouse;
    rect("SaleHouse", h.x - 3.5f, h.z - 3.0f, h.x + 3.5f, h.z + 3.0f, y.palette.workshopWall);
    const glm::vec3 p = y.saleYard.testPlace;
    rect("TestPlace", p.x - 4.0f, p.z - 2.0f, p.x + 4.0f, p.z + 2.0f, y.palette.roadLine);
    // A frame over the edges.
    eng::RectTransform* frame = W::Fill(e, "Frame", parent);
    // The fill is fully transparent, so just the panel's border shows; it has to come last to lie
    // over the pieces.
    W::Panel(frame, glm::vec4(0.0f), 24.0f, 6.0f)->raycastTarget = false;
}

// Meant to run once for a HUD: each call adds another frame and another MapManager, and overwrites
// mapScroll and popupMap in ui.
void MapPopupBuilder::Build(eng::Engine& e, eng::Transform* canvas, eng::GameObject* handlers,
                            qf::GameUIManager* ui) {
    FramePopupBuilder::Frame map = FramePopupBuilder::Menu(
        e, canvas, "PopupMap", "Maps", [ui] { ui->OnClickHome(); }, 0.0f);
    eng::ScrollView* list = eng::ScrollView::Create(e, "MapList", map.body);
    list->gameObject->GetComponent<eng::RectTransform>()->Stretch();
    ui->mapScroll = list;
    ui->popupMap = map.root;

    auto* maps = handlers->AddComponent<qf::MapManager>();
    maps->hud = ui->HudRef();
    maps->executionOrder = qf::StartOrder::kRest;
    maps->scrollRect = list;
    maps->panelLevel = list->content.Get() ? list->content.Get()->gameObject : nullptr;
    maps->cardTemplate = CardTemplate();
    const qf::YardLayout yards[] = {qf::YardMap0::Layout(), qf::YardMap1::Layout()};
    for (const qf::YardLayout& yard : yards) {
        qf::LevelObject card;
        card.icon = YardPicture(yard);
        card.iconLock = UnknownPicture();
        card.name = yard.name;
        maps->levelDatas.listLevelObject.push_back(card);
    }
    // No icon is set, as there is no yard to draw. It goes in after the loop so that the yards
    // keep places 0 and 1 in the level data.
    qf::LevelObject soon;
    soon.iconLock = UnknownPicture();
    soon.name = "More yards";
    maps->levelDatas.listLevelObject.push_back(soon);
}

}  // namespace content
