#pragma once
#include "engine/anim/ParticleDraw.hpp"
#include "engine/gfx/DrawList.hpp"
#include "engine/ui/UiDrawItem.hpp"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <vector>

namespace eng {

class Camera;
class Engine;
class Image;
class Text;
class Transform;

// Walks the engine's scene into a draw list: the main camera, the meshes of active objects with
// their world matrices, the world's particles, and the UI of every canvas with the HUD's
// particles over it. Everything is visited in hierarchy order, so the same scene always gives
// the same list.
class SceneDrawer {
public:
    // The whole frame at the engine's screen size; clears the list first.
    void Draw(const Engine& engine, DrawList& list);

    // The view and projection of the camera and its background as the clear colour.
    static void DrawCamera(const Camera& camera, DrawList& list);
    // A draw for every drawn MeshRenderer below the active root objects.
    void DrawMeshes(const Engine& engine, DrawList& list);
    // Every active world particle effect.
    void DrawParticles(const Engine& engine, DrawList& list);
    // Every canvas's images and texts (UI layer = canvas drawing order), then the HUD particles
    // on the layer above. `screenSize` is in pixels; the UI model's y grows upwards, the draw
    // list's downwards.
    void DrawUi(const Engine& engine, glm::vec2 screenSize, DrawList& list);

private:
    void Walk(const Transform& node, const glm::mat4& parentWorld, DrawList& list);
    void AddImage(const Image& image, const UiDrawItem& item, float screenHeight, DrawList& list);
    void AddText(const Text& text, const UiDrawItem& item, float screenHeight, DrawList& list);

    std::vector<UiDrawItem> uiItems;
    std::vector<ParticleDraw> hudParticles;
};

}  // namespace eng
