#pragma once
#include "engine/scene/Component.hpp"

#include <string>

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace qf {

class CloudSync;

// "Cloud save" in the settings: turning it on, the pairing code to enter on a second device,
// entering one (pasted from the clipboard: the game has no text entry), unlinking, and the
// choice between two saves when both devices played, which opens by itself. It follows the
// cloud save's state as it changes and says quietly when the server is out of reach.
class PopupCloudSave : public eng::Component {
public:
    // The panel (a modal frame), its message and its two buttons with their captions.
    eng::GameObject* panel = nullptr;
    eng::Text* textMessage = nullptr;
    eng::GameObject* buttonFirst = nullptr;
    eng::Text* textFirst = nullptr;
    eng::GameObject* buttonSecond = nullptr;
    eng::Text* textSecond = nullptr;

    void OnClickOpen();
    void OnClickFirst();
    void OnClickSecond();
    void OnClickClose();

    // The two saves side by side, as the panel shows them.
    static std::string Comparison(const CloudSync& sync);

    void Update() override;

private:
    enum class Mode { NoServer, Off, On, Choosing };
    Mode Current(const CloudSync* sync) const;
    void Show(const CloudSync* sync);
    void PasteCode();

    std::string note;  // what the last press came to, shown under the rest
    Mode noteMode = Mode::NoServer;
    bool conflictShown = false;
    bool pasting = false;
};

}  // namespace qf
