#pragma once
#include "engine/scene/Component.hpp"

#include <string>

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace qf {

// A notice when saving goes wrong or recovers: a damaged save was kept aside and a new game
// begun, the save cannot be written here (played from memory), it cannot be written yet or a
// write failed and is being retried, or it was written again. Each is shown when it starts, for
// a few seconds, without stopping the game; a small marker then stays up for as long as the
// game is not saving.
class SaveNotice : public eng::Component {
public:
    static constexpr float kShowSeconds = 5.0f;
    // Long enough to read where the damaged save was kept.
    static constexpr float kMovedAsideSeconds = 12.0f;

    // The notice panel (hidden while nothing is to be said) and its text.
    eng::GameObject* panel = nullptr;
    eng::Text* text = nullptr;
    // Shown while the game is not saving and the notice is not up.
    eng::GameObject* marker = nullptr;

    void Start() override;
    void Update() override;

    // The texts shown.
    static constexpr const char* kMemoryOnly = "Progress cannot be saved here";
    static constexpr const char* kFailing = "Could not save - retrying";
    static constexpr const char* kRecovered = "Progress saved again";
    // "The save was damaged, so a new game has begun. The old save is kept beside it as
    // <file name>".
    static std::string MovedAsideText(const std::string& path);

private:
    void Show(const std::string& message, float seconds = kShowSeconds);
    void ShowMarker();

    int seenChanges = 0;
    float showLeft = 0.0f;
};

}  // namespace qf
