/*
 * Draws a round portrait of a foreman or a captain from plain circles and rounded rectangles, with
 * no picture asset. Build makes a frame of the wanted size and sends each part through Shaper,
 * which scales it and picks its colours. Parts are siblings, and later ones cover earlier ones, so
 * the order of the calls is part of the drawing. A silhouette uses the same parts, mostly in one
 * flat shadow colour.
 */
#include "content/ui/CrewPortrait.hpp"

#include "content/ui/HudWidgets.hpp"
#include "content/yard/CaptainTemplate.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

#include <glm/common.hpp>

namespace content {

namespace {

using W = HudWidgets;

// The bust is authored on a 330-unit disc and scaled to the portrait's size.
constexpr float kAuthored = 330.0f;
const glm::vec4 kShadow{0.30f, 0.36f, 0.50f, 1.0f};
const glm::vec4 kSilhouetteBack{0.78f, 0.83f, 0.92f, 1.0f};

// Adds one part to the portrait. Position, size, corner radius and outline are all multiplied by
// k, so proportions hold at any size: at 165 units k is 0.5, and the 230 by 130 coat becomes 115
// by 65 with a 2.5 outline.
struct Shaper {
    eng::Engine& e;
    eng::Transform* parent;
    float k;
    bool silhouette;

    eng::Image* operator()(const char* name, glm::vec2 pos, glm::vec2 size, glm::vec4 color,
                           bool round, float radius = 0.0f, bool gear = false) const {
        eng::RectTransform* rect = W::Box(e, name, parent, {0.5f, 0.5f}, pos * k, size * k);
        auto* image = rect->gameObject->AddComponent<eng::Image>();
        // A silhouette keeps its headgear in colour: the post's role still reads.
        const bool shadow = silhouette && !gear;
        // In a silhouette the colour passed in is ignored unless the part is marked as gear, and
        // the outline goes too.
        image->color = shadow ? kShadow : color;
        image->shape = round ? eng::ImageShape::Circle : eng::ImageShape::RoundedRect;
        image->cornerRadius = radius * k;
        image->outlineColor = W::kOutline;
        image->outlineWidth = shadow ? 0.0f : 5.0f * k;
        image->raycastTarget = false;
        return image;
    }
};

}  // namespace

CrewPortrait::Look CrewPortrait::Build(eng::Engine& e, eng::Transform* parent, glm::vec2 anchor,
                                       glm::vec2 pos, float size, Role role, bool silhouette) {
    eng::RectTransform* frame =
        W::Box(e, silhouette ? "Vacant" : "Hired", parent, anchor, pos, {size, size});
    const float k = size / kAuthored;
    const Shaper shape{e, &frame->gameObject->transform, k, silhouette};
    eng::Image* back = shape("Back", {0, 0}, {kAuthored, kAuthored},
                             role == Role::Foreman ? glm::vec4{1.0f, 0.86f, 0.55f, 1.0f}
                                                   : glm::vec4{0.55f, 0.80f, 0.98f, 1.0f},
                             true);
    // Shaper has already painted the disc in kShadow without an outline, so it is lightened here
    // to set off the dark head and coat. Red, for one, becomes 0.4 * 0.30 + 0.6 * 0.78 = 0.588.
    if (silhouette) {
        back->color = glm::mix(back->color, kSilhouetteBack, 0.6f);
        back->outlineWidth = 5.0f * k;
    }
    Look look;
    look.root = frame->gameObject;
    eng::Image* coat = shape("Coat", {0.0f, -105.0f}, {230.0f, 130.0f},
                             qf::CaptainTemplate::kCoatColors[0], false, 50.0f);
    // The coat is returned for recolouring, and starts in the first coat colour. A silhouette
    // returns null, which keeps its shadow colour from being overwritten, so callers must check
    // before using it.
    look.coat = silhouette ? nullptr : coat;
    const glm::vec4 skin{0.96f, 0.78f, 0.62f, 1.0f};
    const glm::vec4 gold{1.0f, 0.80f, 0.16f, 1.0f};
    if (role == Role::Foreman) {
        // A hi-vis stripe across the coat, and a hard hat with a ridge and a brim.
        shape("Stripe", {0.0f, -95.0f}, {230.0f, 22.0f}, {0.98f, 0.95f, 0.40f, 1.0f}, false, 6.0f);
        shape("Head", {0.0f, 10.0f}, {140.0f, 140.0f}, skin, true);
        // The hat follows the brim and the head, covering the head's top and most of the brim; the
        // ridge comes last to lie on the hat.
        shape("Brim", {0.0f, 58.0f}, {190.0f, 24.0f}, gold, false, 12.0f, true);
        shape("Hat", {0.0f, 88.0f}, {150.0f, 80.0f}, gold, false, 40.0f, true);
        shape("Ridge", {0.0f, 96.0f}, {24.0f, 70.0f}, {0.95f, 0.64f, 0.08f, 1.0f}, false, 10.0f,
              true);
    } else {
        shape("Buttons", {0.0f, -105.0f}, {22.0f, 90.0f}, gold, false, 11.0f);
        shape("Head", {0.0f, 20.0f}, {140.0f, 140.0f}, skin, true);
        shape("Cap", {0.0f, 95.0f}, {170.0f, 56.0f}, {0.98f, 0.98f, 0.96f, 1.0f}, false, 24.0f,
              true);
        // Band and peak come after the cap because they overlap its lower edge: the cap reaches
        // down to y = 67, the band spans 64 to 80 and the peak 48 to 68.
        shape("Band", {0.0f, 72.0f}, {150.0f, 16.0f}, gold, false, 6.0f, true);
        shape("Peak", {0.0f, 58.0f}, {150.0f, 20.0f}, {0.10f, 0.12f, 0.20f, 1.0f}, false, 8.0f,
              true);
    }
    return look;
}

}  // namespace content
