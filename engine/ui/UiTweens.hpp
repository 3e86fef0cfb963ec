#pragma once
#include "engine/tween/TextTween.hpp"
#include "engine/tween/ValueTween.hpp"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace eng {

class Camera;
class Graphic;
class Image;
class RectTransform;
class Text;
class TweenManager;

// Tweens of UI values and the camera zoom, each bound to the component it changes (so it dies
// with it, and TweenManager::Kill of the object stops it).
class UiTweens {
public:
    // An image's fill amount (0..1).
    static std::shared_ptr<ValueTween<float>> FillAmount(TweenManager& tweens, Image& image,
                                                         float end, float duration);
    // A graphic's colour, alpha included.
    static std::shared_ptr<ValueTween<glm::vec4>> Color(TweenManager& tweens, Graphic& graphic,
                                                        const glm::vec4& end, float duration);
    // A graphic's alpha alone, leaving its colour to other tweens.
    static std::shared_ptr<ValueTween<float>> Fade(TweenManager& tweens, Graphic& graphic,
                                                   float endAlpha, float duration);
    // A label's text revealed over the old one (see TextTween).
    static std::shared_ptr<TextTween> Text(TweenManager& tweens, eng::Text& label, std::string end,
                                           float duration, bool richText = false,
                                           bool scrambleDigits = false);
    // The orthographic size of a camera (a zoom).
    static std::shared_ptr<ValueTween<float>> OrthographicSize(TweenManager& tweens, Camera& camera,
                                                               float end, float duration);
    // A rectangle's anchored position.
    static std::shared_ptr<ValueTween<glm::vec2>> AnchoredPosition(TweenManager& tweens,
                                                                   RectTransform& rect,
                                                                   const glm::vec2& end,
                                                                   float duration);
};

}  // namespace eng
