/*
 * Builds tweens from a getter and a setter that reach into one component, and binds each tween to
 * that component before returning it. The caller gets shared ownership of the tween, while the
 * component itself is only pointed to. Two tweens that write the same value on one component
 * overwrite each other, whichever steps last.
 */
#include "engine/ui/UiTweens.hpp"

#include "engine/scene/Camera.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace eng {

std::shared_ptr<ValueTween<float>> UiTweens::FillAmount(TweenManager& tweens, Image& image,
                                                        float end, float duration) {
    // The lambdas outlive this call, so they copy a plain pointer, which does not keep the image
    // alive; binding the tween to the image below is what ties their lifetimes.
    Image* i = &image;
    auto tween = tweens.To<float>([i] { return i->FillAmount(); },
                                  [i](const float& v) { i->SetFillAmount(v); }, end, duration);
    tween->SetTarget(image);
    return tween;
}

std::shared_ptr<ValueTween<glm::vec4>> UiTweens::Color(TweenManager& tweens, Graphic& graphic,
                                                       const glm::vec4& end, float duration) {
    Graphic* g = &graphic;
    // Writes all four channels, so a Fade running on the same graphic has its alpha overwritten,
    // or overwrites this one's.
    auto tween = tweens.To<glm::vec4>([g] { return g->color; },
                                      [g](const glm::vec4& v) { g->color = v; }, end, duration);
    tween->SetTarget(graphic);
    return tween;
}

std::shared_ptr<ValueTween<float>> UiTweens::Fade(TweenManager& tweens, Graphic& graphic,
                                                  float endAlpha, float duration) {
    Graphic* g = &graphic;
    auto tween = tweens.To<float>([g] { return g->color.a; },
                                  [g](const float& v) { g->color.a = v; }, endAlpha, duration);
    tween->SetTarget(graphic);
    return tween;
}

std::shared_ptr<TextTween> UiTweens::Text(TweenManager& tweens, eng::Text& label, std::string end,
                                          float duration, bool richText, bool scrambleDigits) {
    // Inside this class plain Text names this function, so the component type needs its namespace.
    eng::Text* t = &label;
    auto tween = tweens.Text([t] { return t->text; }, [t](const std::string& v) { t->text = v; },
                             std::move(end), duration, richText, scrambleDigits);
    tween->SetTarget(label);
    return tween;
}

std::shared_ptr<ValueTween<float>> UiTweens::OrthographicSize(TweenManager& tweens, Camera& camera,
                                                              float end, float duration) {
    Camera* c = &camera;
    auto tween = tweens.To<float>([c] { return c->orthographicSize; },
                                  [c](const float& v) { c->orthographicSize = v; }, end, duration);
    tween->SetTarget(camera);
    return tween;
}

std::shared_ptr<ValueTween<glm::vec2>> UiTweens::AnchoredPosition(TweenManager& tweens,
                                                                  RectTransform& rect,
                                                                  const glm::vec2& end,
                                                                  float duration) {
    RectTransform* r = &rect;
    // Both axes are written at each step, so two of these on one rectangle cannot move x and y
    // separately.
    auto tween =
        tweens.To<glm::vec2>([r] { return r->AnchoredPosition(); },
                             [r](const glm::vec2& v) { r->SetAnchoredPosition(v); }, end, duration);
    tween->SetTarget(rect);
    return tween;
}

}  // namespace eng
