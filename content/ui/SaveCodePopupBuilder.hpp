#pragma once

namespace eng {
class Engine;
class Transform;
}  // namespace eng

namespace content {

// The save code's Export and Import buttons in the settings popup's body, and the panel over the
// settings that tells how they went and asks before an import.
class SaveCodePopupBuilder {
public:
    // The buttons' row, from the top of the settings body.
    static constexpr float kRowY = -996.0f;

    static void Build(eng::Engine& engine, eng::Transform* canvas, eng::Transform* settingsBody);
};

}  // namespace content
