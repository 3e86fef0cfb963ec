#pragma once
#include "engine/scene/Component.hpp"

#include <string>

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace qf {

// The save code in the settings: Export puts the save on the clipboard as one line of text (a
// save code), Import takes a code from the clipboard, checks it as --import-save does, asks,
// keeps the yard it replaces as snapshot 1 and loads the yard again from the imported save.
// Its panel, over the settings, says how it went.
class PopupSaveCode : public eng::Component {
public:
    // The panel (a modal frame, hidden while nothing is to be said), its message and buttons:
    // OK after a message, Import and Cancel when asking.
    eng::GameObject* panel = nullptr;
    eng::Text* textMessage = nullptr;
    eng::GameObject* buttonOk = nullptr;
    eng::GameObject* buttonConfirm = nullptr;
    eng::GameObject* buttonCancel = nullptr;

    void OnClickExport();
    void OnClickImport();
    // Imports the code the panel asked about.
    void OnClickConfirm();
    void OnClickClose();

    // Whether a clipboard request is out (the buttons wait for it).
    bool Busy() const { return busy; }

    static constexpr const char* kExported =
        "Your save code is on the clipboard. Keep it somewhere safe: Import save brings this "
        "yard back, here or on another device.";
    static constexpr const char* kExportedByHand =
        "Your save code was shown to copy. Keep it somewhere safe: Import save brings this "
        "yard back, here or on another device.";
    static constexpr const char* kAsk =
        "Replace this yard with the one in the save code? The yard you have now is kept as "
        "snapshot 1.";
    static constexpr const char* kNoClipboard = "There is no clipboard here to take a save code.";

private:
    void Tell(const std::string& message);
    void Ask(const std::string& message);
    void Open(const std::string& message, bool asking);
    // Whether a clipboard exchange may start: none is under way and there is a save; with no
    // clipboard at all the player is told so.
    bool ClipboardReady();
    void ImportRead(bool ok, const std::string& text, const std::string& error);

    std::string pendingCode;
    bool busy = false;
};

}  // namespace qf
