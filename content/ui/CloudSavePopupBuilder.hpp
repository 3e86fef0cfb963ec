#pragma once

namespace eng {
class Engine;
class Transform;
}  // namespace eng

namespace content {

// The cloud save's panel over the settings, and its button in the settings under the save code.
class CloudSavePopupBuilder {
public:
    // Its button's place in the settings: beside More games.
    static constexpr float kRowY = -856.0f;
    static constexpr float kRowX = 0.0f;

    static void Build(eng::Engine& engine, eng::Transform* canvas, eng::Transform* settingsBody);
};

}  // namespace content
