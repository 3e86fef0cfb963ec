// Text layout and the font atlas on the CPU (no GL needed).
#include "engine/gfx/Icons.hpp"
#include "engine/gfx/Utf8.hpp"
#include "engine/render/FontAtlas.hpp"
#include "engine/render/TextLayout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

const std::string kFonts = std::string(QF_ASSET_DIR) + "/fonts";

class TextLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        atlas = new eng::FontAtlas();
        std::string error;
        ASSERT_TRUE(atlas->Load(kFonts + "/QfRounded-Bold.ttf", kFonts + "/QfIcons.ttf", error))
            << error;
    }
    static void TearDownTestSuite() {
        delete atlas;
        atlas = nullptr;
    }
    std::vector<eng::PlacedGlyph> Lay(const eng::UiText& text) {
        std::vector<eng::PlacedGlyph> out;
        eng::TextLayout(*atlas).Layout(text, out);
        return out;
    }
    // Lines of laid-out glyphs: a new line starts where a glyph sits far below the one before.
    static int Lines(const std::vector<eng::PlacedGlyph>& glyphs) {
        int lines = 0;
        float last = -1e9f;
        for (const auto& g : glyphs) {
            if (g.pos.y > last + 30.0f) {
                ++lines;
            }
            last = g.pos.y;
        }
        return lines;
    }
    static eng::UiText Label(std::string s, glm::vec2 size,
                             eng::UiTextAlign align = eng::UiTextAlign::Left) {
        eng::UiText t;
        t.text = std::move(s);
        t.pos = {100, 200};
        t.size = size;
        t.fontSize = 40;
        t.align = align;
        t.valign = eng::UiTextVAlign::Top;
        return t;
    }

    static eng::FontAtlas* atlas;
};

eng::FontAtlas* TextLayoutTest::atlas = nullptr;

TEST_F(TextLayoutTest, AtlasHoldsTheGamesGlyphsAndIcons) {
    for (uint32_t cp : {uint32_t{'A'}, uint32_t{'z'}, uint32_t{'$'}, 0x00D7u, 0x2026u,
                        eng::Icon::kMoney, eng::Icon::kPointer, eng::Icon::kVolumeOff}) {
        EXPECT_TRUE(atlas->Has(cp)) << std::hex << cp;
    }
    // A code point neither font has falls back to the question mark.
    EXPECT_EQ(atlas->Find(0x4E2D), atlas->Find('?'));
    EXPECT_FALSE(atlas->Find(' ')->hasBitmap);
    EXPECT_GT(atlas->Find(' ')->advance, 0.0f);
    EXPECT_GT(atlas->Width(), 0);
    EXPECT_EQ(atlas->Pixels().size(), static_cast<size_t>(atlas->Width() * atlas->Height()));
}

TEST_F(TextLayoutTest, MissingOrBrokenFontFilesAreNamedInTheError) {
    eng::FontAtlas other;
    std::string error;
    EXPECT_FALSE(other.Load(kFonts + "/Missing.ttf", kFonts + "/QfIcons.ttf", error));
    EXPECT_NE(error.find("Missing.ttf"), std::string::npos) << error;
    EXPECT_FALSE(other.Load(kFonts + "/QfRounded-Bold.ttf", kFonts + "/README.md", error));
    EXPECT_NE(error.find("README.md"), std::string::npos) << error;
}

TEST_F(TextLayoutTest, AlignmentPlacesTheLineInsideItsRect) {
    const glm::vec2 size(400, 100);
    const auto left = Lay(Label("Sell", size, eng::UiTextAlign::Left));
    const auto centre = Lay(Label("Sell", size, eng::UiTextAlign::Center));
    const auto right = Lay(Label("Sell", size, eng::UiTextAlign::Right));
    ASSERT_EQ(left.size(), 4u);
    const float width = eng::TextLayout(*atlas).Measure("Sell", 40).x;
    // Glyph boxes carry the distance padding, so compare the pen offsets between alignments.
    EXPECT_NEAR(centre[0].pos.x - left[0].pos.x, (size.x - width) * 0.5f, 1.0f);
    EXPECT_NEAR(right[0].pos.x - left[0].pos.x, size.x - width, 1.0f);
    // Top alignment: the tallest glyph starts near the top of the rect.
    float top = 1e9f;
    for (const auto& g : left) {
        top = std::min(top, g.pos.y + eng::FontAtlas::kPadding * atlas->ScaleFor(40));
    }
    EXPECT_NEAR(top, 200.0f, 12.0f);
}

TEST_F(TextLayoutTest, WrapBreaksAtSpacesAndKeepsLongWordsWhole) {
    eng::UiText t = Label("Build the hull faster", {150, 400});
    t.wrap = true;
    const auto wrapped = Lay(t);
    EXPECT_GE(Lines(wrapped), 2);
    EXPECT_EQ(wrapped.size(), 18u);  // every letter, no spaces
    for (const auto& g : wrapped) {
        EXPECT_LE(g.pos.x + g.size.x - eng::FontAtlas::kPadding * atlas->ScaleFor(40),
                  100.0f + 150.0f + 2.0f);
    }
    // A single word wider than the rect stays on one line.
    eng::UiText word = Label("Shipbuilding", {60, 400});
    word.wrap = true;
    const auto one = Lay(word);
    EXPECT_EQ(Lines(one), 1);
    // Newlines break lines with or without wrapping; the measured height grows by a line.
    const glm::vec2 single = eng::TextLayout(*atlas).Measure("1.5K", 40);
    const glm::vec2 twoLines = eng::TextLayout(*atlas).Measure("1.5K\nx2", 40);
    EXPECT_NEAR(twoLines.y - single.y, 40.0f, 0.01f);
}

TEST_F(TextLayoutTest, MalformedUtf8BecomesReplacementCharacters) {
    const auto cps = eng::Utf8::Decode("A\xC3\xA9\xE2\x80\xA6\xFF\xC3");
    const std::vector<uint32_t> expected = {'A', 0xE9, 0x2026, 0xFFFD, 0xFFFD};
    EXPECT_EQ(cps, expected);
    EXPECT_EQ(eng::Utf8::Decode(eng::Icon::Text(eng::Icon::kStar)),
              std::vector<uint32_t>{eng::Icon::kStar});
    // Overlong forms and surrogates are refused.
    EXPECT_EQ(eng::Utf8::Decode("\xC0\xAF"), (std::vector<uint32_t>{0xFFFD, 0xFFFD}));
    EXPECT_EQ(eng::Utf8::Decode("\xED\xA0\x80"), (std::vector<uint32_t>{0xFFFD, 0xFFFD, 0xFFFD}));
}

}  // namespace
