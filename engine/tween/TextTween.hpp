#pragma once
#include "engine/tween/Tween.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Random;

// A text that turns into another one character by character, left to right. Until a character
// is reached the old text shows there, or, with scrambled digits, a random digit wherever the
// two texts differ. With rich text, markup tags (<...>) are kept whole and take no time.
class TextTween : public Tween {
public:
    using Getter = std::function<std::string()>;
    using Setter = std::function<void(const std::string&)>;

    // Made by the TweenManager, which advances it; random draws the scrambled digits.
    TextTween(TweenManager& owner, Getter get, Setter set, std::string endText, double seconds,
              bool richText, bool scrambleDigits, Random& random);

    const std::string& EndText() const { return end; }

protected:
    void Begin() override;
    void Apply(float easedProgress) override;

private:
    // The bytes of one visible character (a whole UTF-8 sequence).
    struct Glyph {
        size_t offset;
        size_t length;
    };
    // Splits text into visible characters, and (with rich text) the tags between them.
    void Split(const std::string& text, std::vector<Glyph>& glyphs, std::vector<Glyph>* tags) const;
    bool SameGlyph(size_t index) const;

    Getter getter;
    Setter setter;
    Random& random;
    std::string start;
    std::string end;
    std::string shown;  // reused every frame
    std::vector<Glyph> startGlyphs;
    std::vector<Glyph> endGlyphs;
    std::vector<Glyph> endTags;
    bool rich;
    bool scramble;
};

}  // namespace eng
