#pragma once
#include "engine/scene/Component.hpp"
#include "game/cloud/CloudSync.hpp"

#include <string>
#include <vector>

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace qf {

// "Cloud save" in the settings: turning it on, the pairing code to enter on a second device,
// entering one (on a pad of keys, since a phone has no keyboard, or pasted), unlinking, and the
// choice between two saves when both devices played, which opens by itself. It follows the
// cloud save's state as it changes and says quietly when the server is out of reach.
class PopupCloudSave : public eng::Component {
public:
    // The symbols of a pairing code, one key each: no 0/O or 1/I, which read alike.
    static constexpr const char* kCodeAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
    static constexpr size_t kCodeLength = 8;

    // The panel (a modal frame), its message and its two buttons with their captions.
    eng::GameObject* panel = nullptr;
    eng::Text* textMessage = nullptr;
    eng::GameObject* buttonFirst = nullptr;
    eng::Text* textFirst = nullptr;
    eng::GameObject* buttonSecond = nullptr;
    eng::Text* textSecond = nullptr;
    // The code pad, shown while a code is typed in: its line above the keys, and one cell for
    // each symbol of the code, filled as it is typed.
    eng::GameObject* pad = nullptr;
    eng::Text* textPrompt = nullptr;
    std::vector<eng::Text*> typedCells;

    // The pairing code in large letters under the message while it lasts, to read off this
    // screen and type on another.
    eng::Text* textCode = nullptr;
    // The choice between two yards: its question, and each yard's numbers on a card of its
    // own, this device's on the left.
    eng::GameObject* choice = nullptr;
    eng::Text* textHere = nullptr;
    eng::Text* textThere = nullptr;
    static constexpr const char* kChoiceQuestion =
        "This device and another both played since they last met. Choose the yard to play on; "
        "the other is kept as a snapshot.";

    void OnClickOpen();
    void OnClickFirst();
    void OnClickSecond();
    void OnClickClose();
    void OnClickKey(char symbol);
    void OnClickDelete();
    void OnClickPaste();

    // The two saves in words, one after the other (for the page's status and the log).
    static std::string Comparison(const CloudSync& sync);
    // One save's card: its title, money, level, maps, play time and when it was saved.
    static std::string Column(const char* title, const CloudSync::SaveFacts& facts);
    // The pairing code in `text` (a pasted one, dashes, spaces and small letters forgiven), or
    // "" when it holds none.
    static std::string CodeIn(const std::string& text);

    const std::string& Typed() const { return typed; }

    void Update() override;

private:
    enum class Mode { NoServer, Off, Entering, On, Choosing };
    Mode Current(const CloudSync* sync) const;
    void Show(const CloudSync* sync);
    // The pad, the two cards or the message: one at a time.
    void ShowParts(bool entering, bool choosing);

    std::string note;  // what the last press came to, shown under the rest
    Mode noteMode = Mode::NoServer;
    std::string typed;
    bool entering = false;
    bool conflictShown = false;
    bool pasting = false;
};

}  // namespace qf
