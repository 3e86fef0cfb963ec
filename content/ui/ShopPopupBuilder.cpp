/*
 * Builds the Shop tab's body, the manager object behind it and the sale's confirmation out of
 * anchored boxes, panels, labels and buttons. Build creates the CompanyManager first, because the
 * helpers after it store the labels and panels they make in its fields and bind presses to its
 * OnClick methods. Labels whose words depend on the game start empty and are reached later through
 * those fields. BuildConfirm takes the same manager, so it can only follow Build. ContentHeight
 * adds up the same constants as the layout, so a change of size here moves both.
 */
#include "content/ui/ShopPopupBuilder.hpp"

#include "content/ui/FramePopupBuilder.hpp"
#include "content/ui/HudWidgets.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/company/CompanyManager.hpp"
#include "game/company/CompanyRules.hpp"
#include "game/core/StartOrder.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace content {

namespace {

using W = HudWidgets;

constexpr float kCardHeight = 380.0f;
constexpr float kExplainHeight = 420.0f;
// With the gap each row takes 240 + 14 = 254, the step used for the row's place, the holder's
// height and the content height alike.
constexpr float kRowHeight = 240.0f;
// A row's text column starts right of its badge; its right column holds the level and button.
constexpr float kRowText = 160.0f;
// Width kept free at a row's right edge. The level and the button are 290 - 30 = 260 wide and sit
// 20 from the edge, so they use 280 and leave 10 before the text column.
constexpr float kRowButton = 290.0f;
constexpr float kGap = 14.0f;
// The explanation starts below the card and all the rows: 380 + 14 = 394, plus 254 for each Shop
// item.
constexpr float kExplainTop =
    kCardHeight + kGap + qf::CompanyState::kShopItems * (kRowHeight + kGap);

// A strip across its parent (the Shop is as wide as the screen allows), inset left and right,
// `top` below the parent's top edge.
eng::RectTransform* Strip(eng::Engine& e, const std::string& name, eng::Transform* parent,
                          float left, float right, float top, float height) {
    eng::RectTransform* rect = eng::RectTransform::Create(e, name, parent);
    rect->anchorMin = {0.0f, 1.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->pivot = {0.5f, 1.0f};
    // The anchors span the parent's full width, so sizeDelta.x is a difference from that width,
    // and the middle pivot has to shift by half the difference of the insets. With left 170, right
    // 20 and a parent 1000 wide, the strip is 1000 - 190 = 810 wide and its centre moves 75 to
    // 575, so it runs from 170 to 980.
    rect->sizeDelta = {-(left + right), height};
    rect->SetAnchoredPosition({(left - right) * 0.5f, -top});
    return rect;
}

// Text in a strip that follows the parent's width, wrapping inside it. It returns the label and
// not its box, so a caller can keep it or change its alignment.
eng::Text* StripLine(eng::Engine& e, eng::Transform* parent, const char* name, float left,
                     float right, float top, float height, const std::string& text, float fontSize,
                     const glm::vec4& color = W::kWhite) {
    eng::RectTransform* box = Strip(e, name, parent, left, right, top, height);
    eng::Text* label = W::Label(e, &box->gameObject->transform, "Text", text, fontSize, color);
    label->alignment = eng::TextAlign::MiddleLeft;
    label->wrap = true;
    return label;
}

// The fixed-size counterpart of StripLine: its box hangs from one anchor point, so it keeps its
// width when the parent grows. It leaves wrapping as the label has it.
eng::Text* Line(eng::Engine& e, eng::Transform* parent, const char* name, glm::vec2 anchor,
                glm::vec2 pos, glm::vec2 size, const std::string& text, float fontSize,
                eng::TextAlign align, const glm::vec4& color = W::kWhite) {
    eng::RectTransform* box = W::Box(e, name, parent, anchor, pos, size);
    eng::Text* label = W::Label(e, &box->gameObject->transform, "Text", text, fontSize, color);
    label->alignment = align;
    return label;
}

// A round gold badge with a glyph, as the rows and the company card wear them.
void Badge(eng::Engine& e, eng::Transform* parent, glm::vec2 pos, float size, uint32_t glyph) {
    eng::RectTransform* badge = W::Box(e, "Badge", parent, {0.0f, 1.0f}, pos, {size, size});
    auto* disc = badge->gameObject->AddComponent<eng::Image>();
    disc->shape = eng::ImageShape::Circle;
    disc->color = W::kGold;
    disc->outlineColor = W::kOutline;
    disc->outlineWidth = 5.0f;
    // The disc is only decoration, so it must not catch presses meant for what lies under it.
    disc->raycastTarget = false;
    W::Icon(W::Box(e, "Icon", &badge->gameObject->transform, {0.5f, 0.5f}, {0, 0},
                   {size * 0.58f, size * 0.58f}),
            glyph, W::kOutline);
}

// Fills the card from the top down by fixed offsets, so a taller line means moving the ones below
// it. The manager's share, bonus and sale labels and its sell button are set here.
void BuildCard(eng::Engine& e, eng::Transform* body, qf::CompanyManager* company) {
    eng::RectTransform* card = Strip(e, "Company", body, 0.0f, 0.0f, 0.0f, kCardHeight);
    W::Panel(card, W::kPanelLight, 36.0f, 5.0f)->raycastTarget = false;
    eng::Transform* c = &card->gameObject->transform;
    W::ShareIcon(e, W::Box(e, "Badge", c, {0.0f, 1.0f}, {26.0f, -26.0f}, {120.0f, 120.0f}));
    StripLine(e, c, "Title", 170.0f, 20.0f, 18.0f, 66.0f, "Your company", 56.0f, W::kGold);
    W::ShareIcon(e, W::Box(e, "ShareMark", c, {0.0f, 1.0f}, {170.0f, -94.0f}, {46.0f, 46.0f}));
    company->textShares = StripLine(e, c, "Shares", 230.0f, 20.0f, 84.0f, 66.0f, "", 42.0f);
    company->textBonus = StripLine(e, c, "Bonus", 170.0f, 20.0f, 150.0f, 66.0f, "", 42.0f);
    // The sale's state and its button share the card's foot, each in its own column.
    company->textSale =
        StripLine(e, c, "Sale", 30.0f, 420.0f, kCardHeight - 140.0f, 124.0f, "", 38.0f);
    // The button's 370 and its inset of 24 make 394, which fits in the 420 that the sale line
    // leaves free on the right. Widen one and the other has to give way.
    eng::RectTransform* sell =
        W::Box(e, "Sell", c, {1.0f, 0.0f}, {-24.0f, 24.0f}, {370.0f, 110.0f});
    company->buttonSell = W::LabelButton(e, sell, W::kOrange, "Sell company", 48.0f,
                                         [company] { company->OnClickSell(); });
}

void BuildExplain(eng::Engine& e, eng::Transform* body, qf::CompanyManager* company) {
    eng::RectTransform* box = Strip(e, "Explain", body, 0.0f, 0.0f, kExplainTop, kExplainHeight);
    W::Panel(box, {0.10f, 0.20f, 0.45f, 1.0f}, 30.0f, 0.0f)->raycastTarget = false;
    // The percentage comes from the rules' constant, so the words follow when that number changes.
    // The text box is 30 lower than the panel, 15 at the top and 15 at the bottom.
    eng::Text* text = StripLine(
        e, &box->gameObject->transform, "Text", 30.0f, 30.0f, 15.0f, kExplainHeight - 30.0f,
        fmt::format("Once the second map is open, sell the shipyard for shares: the more you "
                    "have earned, the more shares. Each adds {}% to all income for good. Spend "
                    "them here on upgrades that stay.",
                    qf::CompanyState::kSharePercent),
        34.0f, W::kRow);
    text->outlineWidth = 0.0f;
    // The manager gets the whole panel, not just the text, so background and words can be shown or
    // hidden together.
    company->panelExplain = box->gameObject;
}

// What each Shop upgrade wears: quick hands, night shift, head start, test track.
constexpr uint32_t kRowGlyphs[] = {W::kIconBolt, W::kIconClock, W::kIconHome, eng::Icon::kCheck};

// A row of two columns: its badge, name and what a level gives on the left; its level over
// the buy button on the right, so no text runs under another.
void BuildRow(eng::Engine& e, eng::Transform* rows, qf::CompanyManager* company, int item) {
    // Measured from the top of the rows' holder, not of the body: item 0 sits at 0, item 1 at 254,
    // item 2 at 508.
    const float top = item * (kRowHeight + kGap);
    eng::RectTransform* row =
        Strip(e, "ShopRow" + std::to_string(item), rows, 0.0f, 0.0f, top, kRowHeight);
    W::Panel(row, W::kPanelLight, 30.0f, 5.0f)->raycastTarget = false;
    eng::Transform* r = &row->gameObject->transform;
    const qf::CompanyRules::ShopRow& data = qf::CompanyRules::Row(item);
    // An item past the end of the glyph table wears the last glyph instead of reading beyond it.
    // The clamp covers the picture only: item must still be a valid index into the manager's rows.
    const size_t glyph = std::min<size_t>(static_cast<size_t>(item), std::size(kRowGlyphs) - 1);
    Badge(e, r, {22.0f, -22.0f}, 116.0f, kRowGlyphs[glyph]);
    StripLine(e, r, "Name", kRowText, kRowButton, 12.0f, 66.0f, data.name, 52.0f, W::kGold);
    qf::CompanyManager::ShopRowView& view = company->rows[static_cast<size_t>(item)];
    view.effect = StripLine(e, r, "Effect", kRowText, kRowButton, 80.0f, 136.0f, "", 34.0f);
    // StripLine centres its text vertically; here the words start at the top, so short and long
    // effects begin at the same height under the name.
    view.effect->alignment = eng::TextAlign::UpperLeft;
    view.level = Line(e, r, "Level", {1.0f, 1.0f}, {-20.0f, -12.0f}, {kRowButton - 30.0f, 66.0f},
                      "", 38.0f, eng::TextAlign::MiddleCenter);
    eng::RectTransform* buy =
        W::Box(e, "Buy", r, {1.0f, 0.0f}, {-20.0f, 20.0f}, {kRowButton - 30.0f, 118.0f});
    // The item is captured by value, so each button keeps its own row number after the building
    // loop has moved on.
    view.buy = W::Button(
        buy, W::kGreen, [company, item] { company->OnClickBuy(item); }, 36.0f);
    eng::Transform* b = &buy->gameObject->transform;
    W::ShareIcon(e, W::Box(e, "Share", b, {0.0f, 0.5f}, {20.0f, 0.0f}, {66.0f, 66.0f}));
    // The price shares the 260 wide button with the share icon: the icon ends at 20 + 66 = 86, and
    // the price, 150 wide and 12 from the right, starts at 98.
    view.price = Line(e, b, "Price", {1.0f, 0.5f}, {-12.0f, 0.0f}, {kRowButton - 140.0f, 100.0f},
                      "", 52.0f, eng::TextAlign::MiddleCenter);
}

}  // namespace

void ShopPopupBuilder::BuildConfirm(eng::Engine& e, eng::Transform* canvas,
                                    qf::CompanyManager* company) {
    // The frame gets the same handler as the "Keep it" button, so both ways of declining go
    // through one method.
    FramePopupBuilder::Frame frame =
        FramePopupBuilder::Modal(e, canvas, "PopupSellCompany", "Sell the company?", 940.0f,
                                 1000.0f, [company] { company->OnClickCancelSell(); });
    // One block of the confirmation. slot points at the manager's own field, so the loop below can
    // store each new label straight into it.
    struct Part {
        const char* name;
        float y;
        glm::vec4 color;
        eng::Text** slot;
    };
    // The blocks are 190 high and start 210 apart, which leaves 20 between them.
    const Part parts[] = {{"Gained", -20.0f, W::kGold, &company->textGained},
                          {"Kept", -230.0f, W::kWhite, &company->textKept},
                          {"Lost", -440.0f, {1.0f, 0.78f, 0.70f, 1.0f}, &company->textLost}};
    for (const Part& p : parts) {
        eng::RectTransform* box =
            W::Box(e, p.name, frame.body, {0.5f, 1.0f}, {0.0f, p.y}, {860.0f, 190.0f});
        W::Panel(box, {0.10f, 0.20f, 0.45f, 1.0f}, 30.0f, 0.0f)->raycastTarget = false;
        *p.slot = Line(e, &box->gameObject->transform, "Text", {0.5f, 0.5f}, {0.0f, 0.0f},
                       {800.0f, 170.0f}, "", 44.0f, eng::TextAlign::MiddleLeft, p.color);
    }
    // The two buttons stand 215 to either side of the middle; at 380 wide each, that leaves 430 -
    // 380 = 50 between them.
    eng::RectTransform* cancel =
        W::Box(e, "Cancel", frame.body, {0.5f, 0.0f}, {-215.0f, 10.0f}, {380.0f, 130.0f});
    W::LabelButton(e, cancel, W::kBlue, "Keep it", 56.0f,
                   [company] { company->OnClickCancelSell(); });
    eng::RectTransform* sell =
        W::Box(e, "Confirm", frame.body, {0.5f, 0.0f}, {215.0f, 10.0f}, {380.0f, 130.0f});
    W::LabelButton(e, sell, W::kOrange, "Sell", 56.0f,
                   [company] { company->OnClickConfirmSell(); });
    company->popupConfirm = frame.root;
}

// The sum is 828 plus 254 for each item. The explanation's lower edge is at 814 plus the same, so
// one gap of 14 remains below it.
float ShopPopupBuilder::ContentHeight() {
    return kCardHeight + kGap + kExplainHeight + kGap +
           qf::CompanyState::kShopItems * (kRowHeight + kGap);
}

qf::CompanyManager* ShopPopupBuilder::Build(eng::Engine& e, eng::Transform* canvas,
                                            eng::Transform* body, qf::GameState& state) {
    // The manager's object hangs from the canvas rather than from the Shop's body, so it does not
    // depend on the body being active.
    eng::GameObject* holder = e.CreateGameObject("CompanyManager", canvas);
    auto* company = holder->AddComponent<qf::CompanyManager>(state);
    company->executionOrder = qf::StartOrder::kRest;
    BuildCard(e, body, company);
    BuildExplain(e, body, company);
    // The goods come first, under the card; the explanation follows them until the first sale.
    company->rowsTopExplained = kCardHeight + kGap;
    // Both tops are 380 + 14 = 394, so the rows keep their place whether or not the explanation is
    // there.
    company->rowsTop = kCardHeight + kGap;
    eng::RectTransform* rows = Strip(e, "ShopRows", body, 0.0f, 0.0f, company->rowsTopExplained,
                                     qf::CompanyState::kShopItems * (kRowHeight + kGap));
    company->panelRows = rows;
    for (int i = 0; i < qf::CompanyState::kShopItems; ++i) {
        BuildRow(e, &rows->gameObject->transform, company, i);
    }
    return company;
}

}  // namespace content
