#pragma once
#include "engine/scene/Component.hpp"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace eng {

class Engine;
class RectTransform;

// The root of a UI tree, laid over the whole screen. It is authored at a portrait reference
// resolution and scaled to the screen by a blend of matching its width and its height
// (matchWidthOrHeight 0: keep the reference width, 1: keep the height). The default 0.5 keeps
// a portrait layout whole on tall phones and on squarer windows alike. The canvas places its
// object so that world positions below it are screen pixels and local positions are canvas
// units.
class Canvas : public Component {
public:
    ~Canvas() override;

    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    // Scale so the whole reference rectangle fits the screen (the smaller of the two ratios),
    // in place of the blend: on a narrow phone or a wide window nothing authored inside the
    // reference falls off an edge.
    bool fitReference = false;
    // With fitReference: the fewest screen points (pixels at one pixel a point) a canvas unit
    // may take while the canvas still keeps at least minimumSize units (0: no floor). A phone
    // held sideways would otherwise fit the tall reference into its short side and shrink
    // every text past reading; with a floor it gets a wide canvas as short as minimumSize,
    // laid out by the same anchors.
    float minimumScale = 0.0f;
    glm::vec2 minimumSize{1080.0f, 1080.0f};
    // Canvases draw in ascending order (ties: creation order); the last one is on top.
    int sortingOrder = 0;

    // A root UI object with a canvas on it.
    static Canvas* Create(Engine& engine, std::string name, int sortingOrder = 0);

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas size in canvas units.
    glm::vec2 Size() const;
    // Screen pixels to canvas units from the canvas's lower-left corner.
    glm::vec2 ScreenToCanvasPoint(glm::vec2 screen) const;
    // Puts the canvas object over the current screen (position, scale); done on every layout
    // query, so a new screen size takes effect at once.
    void Apply() const;

    // The enabled canvases of this engine in drawing order.
    static void AllEnabled(const Engine& engine, std::vector<Canvas*>& out);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float ComputeScaleFactor() const;

    // The last answer of ScaleFactor and what it was made from: every layout query asks for
    // it, and the answer changes only with the screen or these settings.
    struct ScaleMemo {
        bool made = false;
        int width = 0;
        int height = 0;
        glm::vec2 referenceResolution{0.0f};
        float matchWidthOrHeight = 0.0f;
        bool fitReference = false;
        float minimumScale = 0.0f;
        glm::vec2 minimumSize{0.0f};
        float scale = 1.0f;
    };
    mutable ScaleMemo scaleMemo;
};

}  // namespace eng
