/*
 * Builds the cloud save panel over the settings and the settings button that opens it. A
 * PopupCloudSave component on its own keeper object receives every part it has to switch or fill,
 * and all presses go back to it through callbacks holding its raw pointer. The panel's body
 * carries three overlapping layers: a message with a code, the code pad, and the choice between
 * two yards. Pad, choice and the panel itself all start hidden, and the popup decides which to
 * show.
 */
#include "content/ui/CloudSavePopupBuilder.hpp"

#include "content/ui/FramePopupBuilder.hpp"
#include "content/ui/HudWidgets.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/cloud/PopupCloudSave.hpp"

#include <functional>
#include <string>

namespace content {

namespace {

using W = HudWidgets;

// Adds a button at the bottom of the body and returns its object. The name doubles as the first
// caption, a placeholder until the popup writes its own through the text stored in caption. If the
// button has no child called "Label", caption is left as it was.
eng::GameObject* PanelButton(eng::Engine& e, eng::Transform* body, const char* name, glm::vec2 at,
                             float width, const glm::vec4& color, std::function<void()> onClick,
                             eng::Text** caption) {
    eng::RectTransform* rect = W::Box(e, name, body, {0.5f, 0.0f}, at, {width, 124.0f});
    W::LabelButton(e, rect, color, name, 56.0f, std::move(onClick));
    if (eng::Transform* label = rect->gameObject->transform.Find("Label")) {
        *caption = label->gameObject->GetComponent<eng::Text>();
    }
    return rect->gameObject;
}

// The code pad over the panel's body: a line of guidance, the code so far on a light card,
// one key for each symbol a code can hold (8 by 4), then Paste and Delete. Keys of 100 x 92
// stay finger-sized on the smallest phone screen.
void BuildPad(eng::Engine& e, eng::Transform* body, qf::PopupCloudSave* popup) {
    constexpr float kKeyWidth = 100.0f;
    constexpr float kKeyHeight = 92.0f;
    constexpr float kGap = 8.0f;
    constexpr int kColumns = 8;
    constexpr float kKeysTop = -245.0f;
    eng::RectTransform* pad = W::Fill(e, "CodePad", body);
    eng::Transform* t = &pad->gameObject->transform;
    popup->pad = pad->gameObject;
    eng::RectTransform* prompt =
        W::Box(e, "Prompt", t, {0.5f, 1.0f}, {0.0f, 0.0f}, {860.0f, 110.0f});
    popup->textPrompt = W::Label(e, &prompt->gameObject->transform, "Text", "", 46.0f);
    popup->textPrompt->wrap = true;
    // Two groups of four, as the other device shows the code.
    constexpr float kCellWidth = 74.0f;
    constexpr float kDash = 40.0f;
    const size_t length = qf::PopupCloudSave::kCodeLength;
    for (size_t i = 0; i < length; ++i) {
        // Slots are counted from the middle of the code, then each half moves outward by half the
        // dash's width. With eight symbols, cell 0 has slot -3.5 and x = -3.5 * 82 - 20 = -307,
        // while cells 3 and 4 land at -61 and 61, leaving the dash its room between them.
        const float slot = static_cast<float>(i) - (static_cast<float>(length) - 1.0f) / 2.0f;
        const float x = slot * (kCellWidth + kGap) + (i < length / 2 ? -kDash : kDash) / 2.0f;
        eng::RectTransform* cell = W::Box(e, "Typed" + std::to_string(i), t, {0.5f, 1.0f},
                                          {x, -120.0f}, {kCellWidth, 104.0f});
        W::Panel(cell, W::kRow, 20.0f, 5.0f)->raycastTarget = false;
        // The cells are stored left to right, so an index in typedCells is the symbol's position
        // in the code.
        popup->typedCells.push_back(
            W::CardLabel(e, &cell->gameObject->transform, "Text", "", 72.0f));
    }
    // The dash is decoration and stays out of typedCells, so it never counts as a symbol.
    eng::RectTransform* dash = W::Box(e, "Dash", t, {0.5f, 1.0f}, {0.0f, -120.0f}, {kDash, 104.0f});
    W::Label(e, &dash->gameObject->transform, "Text", "-", 72.0f);
    const std::string symbols = qf::PopupCloudSave::kCodeAlphabet;
    for (size_t i = 0; i < symbols.size(); ++i) {
        // Keys fill row by row from the top left. Symbol 10 falls in column 2, row 1: x = (2 -
        // 3.5) * 108 = -162 and y = -245 - 100 = -345.
        const int column = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        const glm::vec2 at{
            (static_cast<float>(column) - (kColumns - 1) / 2.0f) * (kKeyWidth + kGap),
            kKeysTop - static_cast<float>(row) * (kKeyHeight + kGap)};
        // A copy for the callback, which runs long after this loop and its string are gone.
        const char symbol = symbols[i];
        eng::RectTransform* key =
            W::Box(e, std::string("Key") + symbol, t, {0.5f, 1.0f}, at, {kKeyWidth, kKeyHeight});
        W::LabelButton(e, key, W::kPanelLight, std::string(1, symbol), 60.0f,
                       [popup, symbol] { popup->OnClickKey(symbol); });
    }
    // Paste and Delete sit just below four rows of keys, at -245 - 400 = -645. The 4 is fixed, so
    // an alphabet of more than 32 symbols would put its fifth row on top of them.
    const float controls = kKeysTop - 4.0f * (kKeyHeight + kGap);
    // The two buttons line up with the key grid: each is 424 wide and centred 216 from the middle,
    // so they span 4 to 428 on either side, as the keys do.
    eng::RectTransform* paste =
        W::Box(e, "Paste", t, {0.5f, 1.0f}, {-216.0f, controls}, {424.0f, kKeyHeight});
    W::LabelButton(e, paste, W::kOrange, "Paste", 52.0f, [popup] { popup->OnClickPaste(); });
    eng::RectTransform* erase =
        W::Box(e, "Delete", t, {0.5f, 1.0f}, {216.0f, controls}, {424.0f, kKeyHeight});
    W::LabelButton(e, erase, W::kOrange, "Delete", 52.0f, [popup] { popup->OnClickDelete(); });
    pad->gameObject->SetActive(false);
}

// The choice between two yards: the question, then this device's card on the left and the
// other's on the right, each with its money, level, maps, play time and when.
void BuildChoice(eng::Engine& e, eng::Transform* body, qf::PopupCloudSave* popup) {
    eng::RectTransform* choice = W::Fill(e, "Choice", body);
    eng::Transform* t = &choice->gameObject->transform;
    popup->choice = choice->gameObject;
    eng::RectTransform* question =
        W::Box(e, "Question", t, {0.5f, 1.0f}, {0.0f, -10.0f}, {860.0f, 200.0f});
    W::Label(e, &question->gameObject->transform, "Text", qf::PopupCloudSave::kChoiceQuestion,
             46.0f)
        ->wrap = true;
    // The loop below fills the popup's fields through these pointers, so their order must match
    // the cards: this device first, on the left.
    eng::Text** columns[] = {&popup->textHere, &popup->textThere};
    for (int i = 0; i < 2; ++i) {
        // Centres at 218 and a width of 420 leave 16 units between the cards.
        eng::RectTransform* card = W::Box(e, i == 0 ? "Here" : "There", t, {0.5f, 1.0f},
                                          {i == 0 ? -218.0f : 218.0f, -230.0f}, {420.0f, 500.0f});
        W::Panel(card, W::kRow, 30.0f, 5.0f)->raycastTarget = false;
        eng::RectTransform* inside = W::Fill(e, "Facts", &card->gameObject->transform, 20.0f);
        *columns[i] = W::CardLabel(e, &inside->gameObject->transform, "Text", "", 46.0f);
        (*columns[i])->wrap = true;
    }
    choice->gameObject->SetActive(false);
}

}  // namespace

void CloudSavePopupBuilder::Build(eng::Engine& e, eng::Transform* canvas,
                                  eng::Transform* settingsBody) {
    // Over the settings: made after them, so it draws above and takes the presses. The panel's
    // keeper stays active while the panel is hidden, to open it when a choice is owed.
    eng::GameObject* keeper = e.CreateGameObject("CloudSave", canvas);
    auto* popup = keeper->AddComponent<qf::PopupCloudSave>();
    FramePopupBuilder::Frame frame =
        FramePopupBuilder::Modal(e, canvas, "PopupCloudSave", "Cloud save", 940.0f, 1100.0f, {});
    popup->panel = frame.root;
    // The close button goes on the root's first child, so it depends on the order in which Modal
    // adds children to the root.
    W::CloseButton(e, &frame.root->transform.GetChild(0)->gameObject->transform,
                   [popup] { popup->OnClickClose(); });
    eng::RectTransform* message =
        W::Box(e, "Message", frame.body, {0.5f, 1.0f}, {0.0f, -20.0f}, {840.0f, 700.0f});
    popup->textMessage = W::Label(e, &message->gameObject->transform, "Text", "", 48.0f);
    popup->textMessage->wrap = true;
    // This band, from -520 to -670, lies inside the message's box, which reaches down to -720. A
    // message shown along with a code has to leave it free.
    eng::RectTransform* code =
        W::Box(e, "Code", frame.body, {0.5f, 1.0f}, {0.0f, -520.0f}, {840.0f, 150.0f});
    popup->textCode = W::Label(e, &code->gameObject->transform, "Text", "", 120.0f, W::kGold);
    // Pad and choice are made after the message and code, and so draw above them; the two panel
    // buttons come later still.
    BuildPad(e, frame.body, popup);
    BuildChoice(e, frame.body, popup);
    popup->buttonFirst = PanelButton(
        e, frame.body, "First", {-210.0f, 30.0f}, 400.0f, W::kGreen,
        [popup] { popup->OnClickFirst(); }, &popup->textFirst);
    popup->buttonSecond = PanelButton(
        e, frame.body, "Second", {210.0f, 30.0f}, 400.0f, W::kBlue,
        [popup] { popup->OnClickSecond(); }, &popup->textSecond);
    // Hides the panel with all its layers. Pad and choice are also off in their own right, so
    // activating the root alone shows neither.
    frame.root->SetActive(false);

    eng::RectTransform* row =
        W::Box(e, "CloudSaveButton", settingsBody, {0.5f, 1.0f}, {kRowX, kRowY}, {900.0f, 124.0f});
    W::LabelButton(e, row, W::kBlue, "Cloud save", 56.0f, [popup] { popup->OnClickOpen(); });
}

}  // namespace content
