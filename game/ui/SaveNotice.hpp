#pragma once
#include "engine/scene/Component.hpp"

#include <string>

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace qf {

// A short notice when saving goes wrong or recovers: the save cannot be written here (played
// from memory), a write failed and is being retried, or the save was written again. Each is
// shown once when it starts, for a few seconds, without stopping the game.
class SaveNotice : public eng::Component {
public:
    static constexpr float kShowSeconds = 5.0f;

    // The notice panel (hidden while nothing is to be said) and its text.
    eng::GameObject* panel = nullptr;
    eng::Text* text = nullptr;

    void Start() override;
    void Update() override;

    // The texts shown.
    static constexpr const char* kMemoryOnly = "Progress cannot be saved here";
    static constexpr const char* kFailing = "Could not save - retrying";
    static constexpr const char* kRecovered = "Progress saved again";

private:
    void Show(const char* message);

    int seenChanges = 0;
    float showLeft = 0.0f;
};

}  // namespace qf
