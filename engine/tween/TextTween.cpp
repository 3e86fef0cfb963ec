/*
 * Turns one string into another, character by character. Begin reads the old text and cuts both
 * texts into byte ranges; Apply then builds each frame's string from the revealed start of the new
 * text, a filler for the rest and the tags not yet passed. The ranges index into start and end, so
 * neither string may change once Begin has run.
 */
#include "engine/tween/TextTween.hpp"

#include "engine/core/Random.hpp"

#include <cmath>
#include <utility>

namespace eng {

namespace {
// Length of the UTF-8 sequence that starts with this byte (1 for a stray continuation byte).
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}
}  // namespace

TextTween::TextTween(TweenManager& owner, Getter get, Setter set, std::string endText,
                     double seconds, bool richText, bool scrambleDigits, Random& digits)
    : Tween(owner, seconds, Ease::OutQuad),
      getter(std::move(get)),
      setter(std::move(set)),
      random(digits),
      end(std::move(endText)),
      rich(richText),
      scramble(scrambleDigits) {}

void TextTween::Split(const std::string& text, std::vector<Glyph>& glyphs,
                      std::vector<Glyph>* tags) const {
    glyphs.clear();
    size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            // A '<' with no '>' after it falls through and counts as an ordinary character.
            size_t close = text.find('>', i + 1);
            if (close != std::string::npos) {
                if (tags) {
                    tags->push_back({i, close + 1 - i});
                }
                i = close + 1;
                continue;
            }
        }
        size_t length = SequenceLength(static_cast<unsigned char>(text[i]));
        // A sequence cut short by the end of the text must not reach past it.
        if (i + length > text.size()) {
            length = text.size() - i;
        }
        glyphs.push_back({i, length});
        i += length;
    }
}

void TextTween::Begin() {
    if (getter) {
        start = getter();
    }
    // With rich text the old tags are dropped here, so the new text's markup is not mixed with
    // them.
    Split(start, startGlyphs, nullptr);
    // Split clears the glyphs but only appends to the tags.
    endTags.clear();
    Split(end, endGlyphs, &endTags);
    shown.reserve(end.size() + start.size() + 8);
}

bool TextTween::SameGlyph(size_t index) const {
    // Past the end of the old text nothing matches, so a digit shows there. The index must be
    // valid in endGlyphs, which is not checked.
    if (index >= startGlyphs.size()) {
        return false;
    }
    const Glyph& a = startGlyphs[index];
    const Glyph& b = endGlyphs[index];
    return a.length == b.length && start.compare(a.offset, a.length, end, b.offset, b.length) == 0;
}

void TextTween::Apply(float easedProgress) {
    if (!setter) {
        return;
    }
    if (easedProgress >= 1.0f) {
        setter(end);
        return;
    }
    const size_t total = endGlyphs.size();
    auto revealed = static_cast<size_t>(std::floor(easedProgress * static_cast<float>(total)));
    if (revealed > total) {
        revealed = total;
    }
    // A byte position, so tags before the last revealed character are included: with a 3-byte tag
    // ahead of "Hi" and one character revealed, cut is 4.
    const size_t cut =
        revealed == 0 ? 0 : endGlyphs[revealed - 1].offset + endGlyphs[revealed - 1].length;
    shown.assign(end, 0, cut);
    if (scramble) {
        for (size_t i = revealed; i < total; ++i) {
            if (SameGlyph(i)) {
                shown.append(end, endGlyphs[i].offset, endGlyphs[i].length);
            } else {
                shown.push_back(static_cast<char>('0' + random.Range(0, 10)));
            }
        }
    } else {
        // Characters are matched by index: 5 old ones with 2 revealed leave the last 3 showing,
        // even if the new text is shorter.
        for (size_t i = revealed; i < startGlyphs.size(); ++i) {
            shown.append(start, startGlyphs[i].offset, startGlyphs[i].length);
        }
    }
    // Tags still ahead (closing ones above all) follow, so the markup stays balanced.
    for (const Glyph& tag : endTags) {
        if (tag.offset >= cut) {
            shown.append(end, tag.offset, tag.length);
        }
    }
    setter(shown);
}

}  // namespace eng
