#include "game/cloud/PopupCloudSave.hpp"

#include "engine/core/Clipboard.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/cloud/CloudSync.hpp"
#include "game/core/UnitConverter.hpp"

#include <fmt/format.h>

namespace qf {

namespace {

std::string Facts(const char* title, const CloudSync::SaveFacts& f) {
    return fmt::format("{}: {} money, level {}, {} map{}, played {}, {}", title,
                       UnitConverter::Convert(f.money), f.level, f.maps + 1, f.maps == 0 ? "" : "s",
                       UnitConverter::ConvertTime(static_cast<int>(f.playSeconds)),
                       f.when.substr(0, 16));
}

}  // namespace

std::string PopupCloudSave::Comparison(const CloudSync& sync) {
    if (!sync.PendingConflict()) {
        return {};
    }
    const CloudSync::Conflict& c = *sync.PendingConflict();
    return fmt::format(
        "This device and another both played since they last met. Choose the yard to play on; "
        "the other is kept as a snapshot.\n\n{}\n\n{}",
        Facts("This device", c.here), Facts("Other device", c.there));
}

PopupCloudSave::Mode PopupCloudSave::Current(const CloudSync* sync) const {
    if (!sync || !sync->Available()) {
        return Mode::NoServer;
    }
    if (sync->PendingConflict()) {
        return Mode::Choosing;
    }
    return sync->Linked() ? Mode::On : Mode::Off;
}

void PopupCloudSave::Update() {
    const CloudSync* sync = CloudSync::Instance();
    const bool conflict = sync && sync->PendingConflict();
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

void PopupCloudSave::Show(const CloudSync* sync) {
    const Mode mode = Current(sync);
    if (mode != noteMode) {
        note.clear();  // said of another state
        noteMode = mode;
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
                "too. Turn it on here, or copy the code another device shows and press "
                "Enter code.";
            first = "Turn on";
            second = "Enter code";
            break;
        case Mode::On:
            message =
                sync->PairingCode().empty()
                    ? std::string("Cloud save is on. New code gives a code for another device.")
                    : fmt::format(
                          "Cloud save is on. On your other device, enter this code "
                          "within 10 minutes:\n{}",
                          sync->PairingCode());
            first = "New code";
            second = "Unlink";
            break;
        case Mode::Choosing:
            message = Comparison(*sync);
            first = "Keep this";
            second = "Keep other";
            break;
    }
    if (sync && !sync->Status().empty()) {
        message += "\n" + sync->Status();
    }
    if (!note.empty()) {
        message += "\n" + note;
    }
    if (textMessage && textMessage->text != message) {
        textMessage->text = message;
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
    if (panel) {
        panel->SetActive(false);
    }
}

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
        case Mode::On:
            sync->NewPairingCode();
            break;
        case Mode::Choosing:
            sync->Choose(true);
            break;
    }
}

void PopupCloudSave::OnClickSecond() {
    CloudSync* sync = CloudSync::Instance();
    note.clear();
    switch (Current(sync)) {
        case Mode::Off:
            PasteCode();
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
}

void PopupCloudSave::PasteCode() {
    eng::Engine& engine = GetEngine();
    if (!engine.clipboard) {
        note = "There is no clipboard here to take a code.";
        return;
    }
    if (pasting) {
        return;
    }
    pasting = true;
    eng::WeakRef<PopupCloudSave> self(this);
    engine.clipboard->Read([self](const eng::Clipboard::Result& result) {
        PopupCloudSave* popup = self.Get();
        if (!popup) {
            return;
        }
        popup->pasting = false;
        CloudSync* sync = CloudSync::Instance();
        if (!result.ok || result.text.empty() || result.text.size() > 64) {
            popup->note = "Copy the code the other device shows, then press Enter code.";
            return;
        }
        popup->note = "Linking...";
        if (sync) {
            sync->EnterPairingCode(result.text);
        }
    });
}

}  // namespace qf
