/*
 * Draws the cloud save panel from CloudSync's present state and passes button presses back to it.
 * Current reduces that state, plus the local entering flag, to one mode; Show words the panel for
 * that mode, and the first and second buttons act by it. Update repeats Show while the panel is
 * active, so a change in CloudSync appears without a press. The code being typed and the note on
 * the last press are kept here, and the paste handler leaves their drawing to the next Update.
 */
#include "game/cloud/PopupCloudSave.hpp"

#include "engine/core/Clipboard.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/cloud/CloudSync.hpp"
#include "game/core/UnitConverter.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace qf {

namespace {

// The save's numbers as the panel words them; `when` (an ISO time) to the minute.
struct Worded {
    std::string money;
    std::string maps;
    std::string played;
    std::string when;
};

Worded Word(const CloudSync::SaveFacts& f) {
    // The count of maps open, the first always among them.
    const int maps = std::max(1, f.maps);
    // Sixteen characters hold the date, the T, the hours and the minutes. A shorter or empty text
    // is kept whole, since substr from 0 does not throw.
    std::string when = f.when.substr(0, 16);
    std::replace(when.begin(), when.end(), 'T', ' ');
    return {UnitConverter::ConvertDown(f.money),
            fmt::format("{} map{}", maps, maps == 1 ? "" : "s"),
            UnitConverter::ConvertTime(static_cast<int>(f.playSeconds)), when};
}

std::string Facts(const char* title, const CloudSync::SaveFacts& f) {
    const Worded w = Word(f);
    return fmt::format("{}: {} money, level {}, {}, played {}, {}", title, w.money, f.level, w.maps,
                       w.played, w.when);
}

}  // namespace

// Empty when no conflict is pending, so a caller may ask without testing first.
std::string PopupCloudSave::Comparison(const CloudSync& sync) {
    if (!sync.PendingConflict()) {
        return {};
    }
    const CloudSync::Conflict& c = *sync.PendingConflict();
    return fmt::format("{}\n\n{}\n\n{}", kChoiceQuestion, Facts("This device", c.here),
                       Facts("Other device", c.there));
}

std::string PopupCloudSave::Column(const char* title, const CloudSync::SaveFacts& f) {
    const Worded w = Word(f);
    return fmt::format("{}\n\n{} money\nLevel {}\n{}\nPlayed {}\n{}", title, w.money, f.level,
                       w.maps, w.played, w.when);
}

// Separators are skipped and small letters raised, but one symbol outside the alphabet rejects the
// whole text. "abcd-2345" gives "ABCD2345"; seven symbols, or nine, give "".
std::string PopupCloudSave::CodeIn(const std::string& text) {
    std::string code;
    for (char c : text) {
        // isspace and toupper are undefined for negative values, which a plain char from non-ASCII
        // text can hold, hence the casts.
        if (c == '-' || std::isspace(static_cast<unsigned char>(c))) {
            continue;
        }
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // strchr finds the terminator when asked for '\0', so that character needs its own test.
        // The size test meets a ninth symbol before it is added.
        if (upper == '\0' || std::strchr(kCodeAlphabet, upper) == nullptr ||
            code.size() == kCodeLength) {
            return {};
        }
        code += upper;
    }
    return code.size() == kCodeLength ? code : std::string();
}

// The order decides: a pending conflict comes before being linked, and the entering flag counts
// only while unlinked. Every mode but NoServer implies that sync is not null, which Show and the
// button handlers rely on when they use it untested.
PopupCloudSave::Mode PopupCloudSave::Current(const CloudSync* sync) const {
    if (!sync || !sync->Available()) {
        return Mode::NoServer;
    }
    if (sync->PendingConflict()) {
        return Mode::Choosing;
    }
    if (sync->Linked()) {
        return Mode::On;
    }
    return entering ? Mode::Entering : Mode::Off;
}

void PopupCloudSave::Update() {
    const CloudSync* sync = CloudSync::Instance();
    const bool conflict = sync && sync->PendingConflict();
    // conflictShown makes the panel open once for a conflict rather than being activated every
    // frame. It falls back when the conflict is gone, so the next one opens the panel again.
    if (conflict && !conflictShown && panel) {
        conflictShown = true;
        panel->SetActive(true);
    }
    if (!conflict) {
        conflictShown = false;
    }
    if (panel && panel->ActiveSelf()) {
        Show(sync);
    }
}

// The parameter hides the member of the same name: what counts here is the mode Show worked out,
// not the raw flag. SetActive is called only on a change, because this runs on every redraw.
void PopupCloudSave::ShowParts(bool entering, bool choosing) {
    auto show = [](eng::GameObject* part, bool shown) {
        if (part && part->ActiveSelf() != shown) {
            part->SetActive(shown);
        }
    };
    show(pad, entering);
    show(choice, choosing);
    show(textMessage ? textMessage->gameObject : nullptr, !entering && !choosing);
}

// Safe to repeat every frame: it works from the current mode and rewrites the longer labels only
// when their text differs. The mode's wording is chosen first, then the parts are switched, then
// the labels filled.
void PopupCloudSave::Show(const CloudSync* sync) {
    const Mode mode = Current(sync);
    if (mode != noteMode) {
        note.clear();  // said of another state
        noteMode = mode;
    }
    if (mode != Mode::Entering && mode != Mode::Off) {
        // Linked (or choosing): the code has done its work.
        entering = false;
        typed.clear();
    }
    std::string message;
    const char* first = "OK";
    const char* second = nullptr;
    switch (mode) {
        case Mode::NoServer:
            message = "Cloud save needs a server: this game was started without one.";
            break;
        case Mode::Off:
            message =
                "Cloud save keeps this yard on a server, to play it on your other devices "
                "too. Turn it on here, or press Enter code and type the code another device "
                "shows.";
            first = "Turn on";
            second = "Enter code";
            break;
        case Mode::Entering:
            first = "Link";
            second = "Back";
            break;
        case Mode::On:
            message =
                sync->PairingCode().empty()
                    ? std::string("Cloud save is on. New code gives a code for another device.")
                    : std::string(
                          "Cloud save is on. On your other device, press Enter code "
                          "and type this code within 10 minutes:");
            first = "New code";
            second = "Unlink";
            break;
        case Mode::Choosing:
            // The cards take the message's place in this mode, yet the hidden message label still
            // receives this text below.
            message = Comparison(*sync);
            first = "Keep this";
            second = "Keep other";
            break;
    }
    ShowParts(mode == Mode::Entering, mode == Mode::Choosing);
    if (textCode) {
        const std::string code = mode == Mode::On ? sync->PairingCode() : std::string();
        if (textCode->text != code) {
            textCode->text = code;
        }
    }
    if (mode == Mode::Choosing) {
        const CloudSync::Conflict& c = *sync->PendingConflict();
        if (textHere) {
            textHere->text = Column("This device", c.here);
        }
        if (textThere) {
            textThere->text = Column("Other device", c.there);
        }
    }
    if (mode == Mode::Entering) {
        std::string prompt = "Type the code your other device shows:";
        // One line has to serve for everything here, so the most pressing text wins: work under
        // way, then the note on the last press, then CloudSync's status, then the plain request.
        if (sync->Busy()) {
            prompt = "Linking...";
        } else if (!note.empty()) {
            prompt = note;
        } else if (!sync->Status().empty()) {
            prompt = sync->Status();
        }
        if (textPrompt && textPrompt->text != prompt) {
            textPrompt->text = prompt;
        }
        // Cells past the end of typed are blanked, which is how a deleted symbol disappears. With
        // three symbols typed, cells 0 to 2 are filled and the rest emptied. The pointers are used
        // untested, so typedCells must hold only labels that exist.
        for (size_t i = 0; i < typedCells.size(); ++i) {
            typedCells[i]->text = i < typed.size() ? std::string(1, typed[i]) : std::string();
        }
    } else {
        // Outside code entry there is room for both, so the status and the note each get a line
        // under the message.
        if (sync && !sync->Status().empty()) {
            message += "\n" + sync->Status();
        }
        if (!note.empty()) {
            message += "\n" + note;
        }
        if (textMessage && textMessage->text != message) {
            textMessage->text = message;
        }
    }
    if (textFirst) {
        textFirst->text = first;
    }
    if (buttonSecond) {
        buttonSecond->SetActive(second != nullptr);
    }
    if (textSecond && second) {
        textSecond->text = second;
    }
}

void PopupCloudSave::OnClickOpen() {
    note.clear();
    entering = false;
    typed.clear();
    if (panel) {
        panel->SetActive(true);
    }
    Show(CloudSync::Instance());
}

void PopupCloudSave::OnClickClose() {
    CloudSync* sync = CloudSync::Instance();
    // A choice is owed: the panel stays until it is made.
    if (sync && sync->PendingConflict()) {
        return;
    }
    entering = false;
    typed.clear();
    if (panel) {
        panel->SetActive(false);
    }
}

// The old note goes before the action, so what Show draws afterwards belongs to this press. A note
// set below survives that Show because the mode is still the one it was written in.
void PopupCloudSave::OnClickFirst() {
    CloudSync* sync = CloudSync::Instance();
    note.clear();
    switch (Current(sync)) {
        case Mode::NoServer:
            OnClickClose();
            break;
        case Mode::Off:
            sync->TurnOn();
            break;
        case Mode::Entering:
            // A short code stays on the pad for the player to finish; CloudSync is asked only once
            // all the symbols are there.
            if (typed.size() != kCodeLength) {
                note = "A pairing code has 8 letters and digits.";
            } else {
                sync->EnterPairingCode(typed);
            }
            break;
        case Mode::On:
            sync->NewPairingCode();
            break;
        case Mode::Choosing:
            sync->Choose(true);
            break;
    }
    Show(sync);
}

void PopupCloudSave::OnClickSecond() {
    CloudSync* sync = CloudSync::Instance();
    note.clear();
    switch (Current(sync)) {
        case Mode::Off:
            entering = true;
            // A paste that finishes after the pad was left can still fill typed, so the pad is
            // emptied on opening as well as on leaving.
            typed.clear();
            break;
        case Mode::Entering:
            entering = false;
            typed.clear();
            break;
        case Mode::On:
            sync->Unlink();
            break;
        case Mode::Choosing:
            sync->Choose(false);
            break;
        case Mode::NoServer:
            break;
    }
    Show(sync);
}

// Symbols are taken as they come, without raising small letters as CodeIn does, so the keys must
// send capitals. A press on a full code is ignored, which keeps typed within kCodeLength.
void PopupCloudSave::OnClickKey(char symbol) {
    if (!entering || typed.size() >= kCodeLength || std::strchr(kCodeAlphabet, symbol) == nullptr ||
        symbol == '\0') {
        return;
    }
    typed += symbol;
    note.clear();
    Show(CloudSync::Instance());
}

void PopupCloudSave::OnClickDelete() {
    // pop_back on an empty string is undefined, so Delete on an empty pad changes nothing but the
    // note.
    if (!typed.empty()) {
        typed.pop_back();
    }
    note.clear();
    Show(CloudSync::Instance());
}

void PopupCloudSave::OnClickPaste() {
    eng::Engine& engine = GetEngine();
    if (!engine.clipboard) {
        note = "There is no clipboard here: type the code on the keys.";
        return;
    }
    if (pasting) {
        return;
    }
    // Set before Read, since the callback clears it: were Read to call back at once, setting it
    // afterwards would leave it true and block later pastes.
    pasting = true;
    // The answer may come after the popup is destroyed; the weak reference lets the callback
    // notice that, where a captured this would dangle.
    eng::WeakRef<PopupCloudSave> self(this);
    engine.clipboard->Read(
        [self](const eng::Clipboard::Result& result) {
            PopupCloudSave* popup = self.Get();
            if (!popup) {
                return;
            }
            popup->pasting = false;
            // A failed read and a text without a code end alike: the note changes and the symbols
            // already typed stay.
            const std::string code = result.ok ? CodeIn(result.text) : std::string();
            if (code.empty()) {
                popup->note = "The clipboard holds no pairing code: type it on the keys.";
                return;
            }
            // The pasted code replaces what was typed but is not sent; the player still presses
            // Link.
            popup->typed = code;
            popup->note.clear();
        },
        "Paste the pairing code your other device shows:");
}

}  // namespace qf
