/*
 * Moves a save out to the clipboard and back in, with one panel for messages and for the question
 * before an import. Clipboard answers arrive in callbacks, and busy blocks a second request until
 * the first has answered. An import takes two steps: ImportRead checks the text and holds it in
 * pendingCode, then OnClickConfirm saves the present yard, imports the held code and loads the
 * loading scene.
 */
#include "game/settings/PopupSaveCode.hpp"

#include "engine/core/Clipboard.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/LocalClock.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/core/SaveTransfer.hpp"

#include <fmt/format.h>

#include <cctype>

namespace qf {

namespace {

// What is on screen, into the store: the code then holds the yard as the player sees it.
void SaveWhatIsShown() {
    if (DataManager* data = DataManager::Instance()) {
        data->SaveData();
    }
    if (LoadingManager* loading = LoadingManager::Instance()) {
        loading->SaveData();
    }
}

// Makes an error text fit between other sentences: "access denied" becomes "Access denied." and an
// empty text stays empty. The cast to unsigned char is needed because toupper is undefined for
// negative char values.
std::string Sentence(std::string text) {
    if (!text.empty()) {
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        if (text.back() != '.') {
            text += '.';
        }
    }
    return text;
}

}  // namespace

void PopupSaveCode::Open(const std::string& message, bool asking) {
    if (textMessage) {
        textMessage->text = message;
    }
    if (buttonOk) {
        buttonOk->SetActive(!asking);
    }
    if (buttonConfirm) {
        buttonConfirm->SetActive(asking);
    }
    if (buttonCancel) {
        buttonCancel->SetActive(asking);
    }
    if (panel) {
        panel->SetActive(true);
    }
}

// Dropping the held code here means a plain message never leaves an import waiting to be
// confirmed. Ask keeps it, as OnClickConfirm needs it.
void PopupSaveCode::Tell(const std::string& message) {
    pendingCode.clear();
    Open(message, false);
}

void PopupSaveCode::Ask(const std::string& message) {
    Open(message, true);
}

void PopupSaveCode::OnClickClose() {
    pendingCode.clear();
    if (panel) {
        panel->SetActive(false);
    }
}

// Returns false silently while a request is out or without a store; only a missing clipboard is
// reported to the player.
bool PopupSaveCode::ClipboardReady() {
    const eng::Engine& engine = GetEngine();
    if (busy || !engine.store) {
        return false;
    }
    if (!engine.clipboard) {
        Tell(kNoClipboard);
        return false;
    }
    return true;
}

void PopupSaveCode::OnClickExport() {
    if (!ClipboardReady()) {
        return;
    }
    eng::Engine& engine = GetEngine();
    SaveWhatIsShown();
    const std::string code = SaveTransfer::Export(*engine.store);
    // Raised before Write, so that a callback run at once would still leave busy false at the end.
    busy = true;
    // The popup may be destroyed before the clipboard answers, so the callback holds a weak
    // reference and does nothing once it is gone.
    eng::WeakRef<PopupSaveCode> self(this);
    engine.clipboard->Write(code, [self](const eng::Clipboard::Result& result) {
        PopupSaveCode* popup = self.Get();
        if (!popup) {
            return;
        }
        popup->busy = false;
        if (result.ok) {
            popup->GetLog().Write("Save code exported");
            popup->Tell(result.byHand ? kExportedByHand : kExported);
        } else {
            popup->Tell(fmt::format("The save code could not be put on the clipboard: {}",
                                    Sentence(result.error)));
        }
    });
}

void PopupSaveCode::OnClickImport() {
    if (!ClipboardReady()) {
        return;
    }
    busy = true;
    eng::WeakRef<PopupSaveCode> self(this);
    GetEngine().clipboard->Read([self](const eng::Clipboard::Result& result) {
        if (PopupSaveCode* popup = self.Get()) {
            popup->busy = false;
            popup->ImportRead(result.ok, result.text, result.error);
        }
    });
}

void PopupSaveCode::ImportRead(bool ok, const std::string& text, const std::string& error) {
    if (!ok) {
        Tell(
            fmt::format("The clipboard could not be read: {} Copy a save code, then press "
                        "Import save again.",
                        Sentence(error)));
        return;
    }
    // The same check as --import-save: nothing changes unless the whole code is sound.
    const SaveTransfer::Decoded checked = SaveTransfer::Decode(text);
    if (!checked.ok) {
        GetLog().Write(fmt::format("Save code not imported: {}", checked.error));
        Tell(fmt::format("Nothing imported: {}", checked.error) + ".");
        return;
    }
    // Set before the question is shown, so the confirm button has a code to work on. The store is
    // still untouched at this point.
    pendingCode = text;
    Ask(kAsk);
}

void PopupSaveCode::OnClickConfirm() {
    eng::Engine& engine = GetEngine();
    // Without a held code or a store there is nothing to import, so the press only closes the
    // panel.
    if (pendingCode.empty() || !engine.store) {
        OnClickClose();
        return;
    }
    // The yard as it is now goes into snapshot 1, so the import can be undone.
    SaveWhatIsShown();
    // Without a clock the import gets an empty time text.
    const std::string when = engine.clock ? engine.clock->Now().ToIsoString() : std::string();
    const SaveTransfer::Decoded imported = SaveTransfer::Import(*engine.store, pendingCode, when);
    // Import reports its own result, so a failure ends here, before saves are held or a scene is
    // loaded.
    if (!imported.ok) {
        Tell(fmt::format("Nothing imported: {}", imported.error) + ".");
        return;
    }
    // A second press of the confirm button now finds no code and just closes the panel.
    pendingCode.clear();
    GetLog().Write(fmt::format("Save code imported ({} keys); the yard it replaced is snapshot 1",
                               imported.entries.size()));
    // This yard must not save its own state over the import before it goes.
    if (DataManager* data = DataManager::Instance()) {
        data->HoldSaves();
    }
    engine.store->Flush();  // a failure stays pending and is retried as any save is
    engine.scenes.LoadScene(LoadingManager::kLoadingSceneIndex);
}

}  // namespace qf
