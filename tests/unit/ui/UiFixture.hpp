#pragma once
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "tests/support/HeadlessFixture.hpp"

#include <string>

namespace eng::test {

// A headless engine with a HUD canvas and a helper for quick image panels.
class UiFixture : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        hud = Canvas::Create(*engine, "HUD");
    }

    // A centred image of the given size at an anchored position under parent (the HUD if null).
    Image* Panel(const std::string& name, glm::vec2 at, glm::vec2 size,
                 Transform* parent = nullptr) {
        RectTransform* r = RectTransform::Create(*engine, name, parent ? parent : hud->transform);
        r->sizeDelta = size;
        r->SetAnchoredPosition(at);
        return r->gameObject->AddComponent<Image>();
    }

    // Screen pixel of a canvas point measured from the screen centre in canvas units.
    glm::vec2 FromCentre(glm::vec2 canvasOffset) const {
        glm::vec2 centre(engine->screen.width * 0.5f, engine->screen.height * 0.5f);
        return centre + canvasOffset * hud->ScaleFactor();
    }

    Canvas* hud = nullptr;
};

}  // namespace eng::test
