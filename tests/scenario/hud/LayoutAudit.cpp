/*
 * Flattens one frame's UI draw list into screen-space records and tests those under a root for
 * faults a player would notice. Check starts with Collect, and the later steps read the records by
 * index. A lower index is drawn earlier, so Backdrop looks at the records before a text and the
 * cover test at those after it. Each Drawn points into items, and rootObject points at the
 * caller's object, so the records must not outlive either. Rectangles are in screen pixels with y
 * up, except within the text layout, which has y down.
 */
#include "tests/scenario/hud/LayoutAudit.hpp"

#include "engine/core/Engine.hpp"
#include "engine/gfx/DrawList.hpp"
#include "engine/render/TextLayout.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTree.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace content::test {

namespace {

// Pixels an edge may stray (rounding of the pen, anti-aliasing).
constexpr float kSlack = 1.5f;
// Below this alpha a graphic is not seen.
constexpr float kUnseen = 0.05f;
// A box drawn over a text at this alpha or more hides it.
constexpr float kOpaque = 0.9f;
// Outlined letters whose fill is this close to their box's colour vanish into it all the same.
constexpr float kMinOutlinedFill = 1.5f;

// All four corners are mapped because a rotation or a negative scale can make any of them the
// extreme one. The box starts inside out, so the first corner sets both ends. A square from -1 to
// 1 turned by 45 degrees comes out as about -1.41 to 1.41.
eng::Rect BoundsOf(const glm::mat3& m, const eng::Rect& r) {
    eng::Rect b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (const glm::vec2 c :
         {r.min, glm::vec2(r.max.x, r.min.y), r.max, glm::vec2(r.min.x, r.max.y)}) {
        const glm::vec2 p(m * glm::vec3(c, 1.0f));
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

// The slack applies to each edge on its own: an inner edge 1.5 px past the outer one still passes,
// one 2 px past does not.
bool Inside(const eng::Rect& inner, const eng::Rect& outer) {
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

// The shared area must exceed the slack both ways, so neighbours that touch or share a 1 px strip
// do not count as overlapping.
bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    const eng::Rect i = a.Intersect(b);
    return i.Width() > kSlack && i.Height() > kSlack;
}

std::string Box(const eng::Rect& r) {
    return fmt::format("({:.0f},{:.0f})-({:.0f},{:.0f})", r.min.x, r.min.y, r.max.x, r.max.y);
}

// Turns a stored sRGB channel into linear light, which luminance needs. The clamp keeps colours
// outside 0 to 1 from giving a ratio outside 1 to 21. For example 0x77 is 0.467 and becomes about
// 0.184.
float Channel(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The weights add up to 1, so white gives 1 and black 0. Alpha is ignored, so a translucent colour
// has to be blended with Over first.
float Luminance(const glm::vec4& c) {
    return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b);
}

// Blends the stored sRGB values, not linear light, and treats what is below as opaque. White at
// alpha 0.5 over black gives 0.5 grey with alpha 1.
glm::vec4 Over(const glm::vec4& top, const glm::vec4& below) {
    return glm::vec4(glm::vec3(below) * (1.0f - top.a) + glm::vec3(top) * top.a, 1.0f);
}

// The walk starts at the object itself, so an object counts as its own ancestor. Collect relies on
// this to include a graphic on the root, and Check to ignore a later box on the text's own object.
bool IsAncestor(const eng::GameObject& ancestor, const eng::GameObject& object) {
    for (const eng::Transform* t = &object.transform; t; t = t->Parent()) {
        if (t->gameObject == &ancestor) {
            return true;
        }
    }
    return false;
}

// The close button stands out over its panel's corner by design.
bool OverhangsByDesign(const eng::GameObject& object) {
    // Starting at the object itself exempts the button and whatever hangs below it, such as its
    // icon.
    for (const eng::Transform* t = &object.transform; t; t = t->Parent()) {
        if (t->gameObject->name == "Close") {
            return true;
        }
    }
    return false;
}

// The plates over the yard's buildings belong to the yard's picture: the HUD's panels pass over
// them as over the buildings themselves.
bool PartOfTheYard(const eng::GameObject& object) {
    for (const eng::Transform* t = &object.transform; t; t = t->Parent()) {
        if (t->gameObject->name == "YardLabels") {
            return true;
        }
    }
    return false;
}

// What must lie inside its frame: texts, buttons, and panels and rows (not round medallions and
// badges, which may sit over a frame's edge).
bool IsFramed(const eng::UiDrawItem& item) {
    if (dynamic_cast<const eng::Text*>(item.graphic)) {
        return true;
    }
    const auto* image = dynamic_cast<const eng::Image*>(item.graphic);
    if (!image) {
        return false;
    }
    // Tested before the shape, so a round image that is a button must still lie in its frame.
    if (item.graphic->gameObject->GetComponent<eng::Button>()) {
        return true;
    }
    return image->sprite.icon == 0 && image->shape != eng::ImageShape::Circle;
}

}  // namespace

// A failed load is only remembered here. Check reports it before it measures anything, since the
// ink and the capitals' height both come from the fonts.
LayoutAudit::LayoutAudit() {
    const std::string dir = std::string(QF_ASSET_DIR) + "/fonts";
    loaded = fonts.Load(dir + "/QfRounded-Bold.ttf", dir + "/QfIcons.ttf", loadError);
}

// Taking the larger luminance as the numerator makes the order of the arguments irrelevant. The
// 0.05 keeps the divisor above zero: white against black is 1.05 / 0.05 = 21.
float LayoutAudit::Contrast(const glm::vec4& a, const glm::vec4& b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

float LayoutAudit::CapShare() const {
    // A flat-topped H stands on the baseline, so the top of its ink is the height of the capitals.
    const eng::Glyph* h = fonts.Find('H');
    if (!h || fonts.LineHeight() <= 0.0f) {
        // With a share of 0 every height computed from it is 0 too, so a phone check reports the
        // text rather than passing it unmeasured.
        return 0.0f;
    }
    // The bitmap's top lies the padding above the ink; y grows downwards from the baseline.
    return (-h->offset.y - static_cast<float>(eng::FontAtlas::kPadding)) / fonts.LineHeight();
}

// Builds the path from the object upwards and stops below the root, whose name is left out: a text
// under the audited canvas reads "Panel/Long/Text". Collect must have set rootObject first.
std::string LayoutAudit::PathOf(const eng::GameObject& object) const {
    std::string path = object.name;
    for (const eng::Transform* t = object.transform.Parent(); t && t->gameObject != rootObject;
         t = t->Parent()) {
        path = t->gameObject->name + "/" + path;
    }
    return path;
}

void LayoutAudit::Collect(const eng::Engine& engine, const eng::GameObject& root) {
    rootObject = &root;
    items.clear();
    drawn.clear();
    // The whole UI is gathered, not just the root's part, because graphics elsewhere can lie
    // behind or over the audited ones. The list must be complete before the loop takes addresses
    // into it, as a growing vector would move its elements.
    eng::UiTree::Collect(engine, items);
    for (const eng::UiDrawItem& item : items) {
        Drawn d;
        d.item = &item;
        d.bounds = BoundsOf(item.localToScreen, item.localRect);
        d.visible = d.bounds.Intersect(item.clip);
        const auto* image = dynamic_cast<const eng::Image*>(item.graphic);
        d.box = image && image->sprite.icon == 0;
        d.under = IsAncestor(root, *item.graphic->gameObject);
        drawn.push_back(d);
    }
}

// The item must be a Text, since the cast is unchecked; Check calls this only after its own
// dynamic_cast has succeeded.
eng::Rect LayoutAudit::Ink(const Drawn& d, float screenHeight) {
    const auto& text = static_cast<const eng::Text&>(*d.item->graphic);
    // The determinant is the factor by which area grows, so its root is the scale of a length and
    // a rotation leaves it alone. Doubling both axes gives 4, hence 2.
    const float scale = std::sqrt(std::abs(glm::determinant(glm::mat2(d.item->localToScreen))));
    eng::UiText t;
    t.text = text.text;
    // The layout wants the top left corner with y down. On a 640 px high screen a box whose top is
    // at y = 600 starts at 40.
    t.pos = {d.bounds.min.x, screenHeight - d.bounds.max.y};
    t.size = d.bounds.Size();
    t.fontSize = text.fontSize * scale;
    const float h = text.HorizontalAlign();
    t.align = h < 0.25f ? eng::UiTextAlign::Left
                        : (h > 0.75f ? eng::UiTextAlign::Right : eng::UiTextAlign::Center);
    // The fraction runs upwards, so values near 1 mean the top.
    const float v = text.VerticalAlign();
    t.valign = v > 0.75f ? eng::UiTextVAlign::Top
                         : (v < 0.25f ? eng::UiTextVAlign::Bottom : eng::UiTextVAlign::Middle);
    t.wrap = text.wrap;
    t.lineSpacing = text.lineSpacing;
    std::vector<eng::PlacedGlyph> glyphs;
    eng::TextLayout(fonts).Layout(t, glyphs);
    // Every glyph's quad carries the atlas padding around its ink, scaled with the font. Left in,
    // it would make sound text seem to run out of its box.
    const float pad = static_cast<float>(eng::FontAtlas::kPadding) * fonts.ScaleFor(t.fontSize);
    // Text that places no glyphs leaves this inside out, which Check takes as empty and skips.
    eng::Rect ink{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (const eng::PlacedGlyph& g : glyphs) {
        // Back to y up.
        ink.min =
            glm::min(ink.min, glm::vec2(g.pos.x + pad, screenHeight - (g.pos.y + g.size.y - pad)));
        ink.max =
            glm::max(ink.max, glm::vec2(g.pos.x + g.size.x - pad, screenHeight - (g.pos.y + pad)));
    }
    return ink;
}

// Goes through the earlier boxes in drawing order. An opaque box replaces the colour so far and a
// translucent one tints it. Translucent boxes before the first opaque one are dropped, because the
// colour below them is unknown.
bool LayoutAudit::Backdrop(size_t index, glm::vec2 point, glm::vec4& colour) const {
    bool known = false;
    glm::vec4 c(0.0f);
    for (size_t i = 0; i < index; ++i) {
        const Drawn& d = drawn[i];
        if (!d.box || !d.visible.Contains(point)) {
            continue;
        }
        const auto& image = static_cast<const eng::Image&>(*d.item->graphic);
        if (image.fillMethod == eng::FillMethod::Horizontal ||
            image.fillMethod == eng::FillMethod::Vertical) {
            // A partly filled bar only counts where it is filled. Filled to 0.3 from the left, it
            // covers shares up to 0.3; from the right, shares from 0.7 on. The lower bound on the
            // span avoids a division by zero.
            const int axis = image.fillMethod == eng::FillMethod::Horizontal ? 0 : 1;
            const bool fromMin = image.fillOrigin == eng::FillOrigin::Left ||
                                 image.fillOrigin == eng::FillOrigin::Bottom;
            const float lo = d.bounds.min[axis];
            const float span = d.bounds.max[axis] - lo;
            const float share = (point[axis] - lo) / std::max(span, 1e-3f);
            if (fromMin ? share > image.FillAmount() : share < 1.0f - image.FillAmount()) {
                continue;
            }
        } else if (image.fillMethod == eng::FillMethod::Radial360 && image.FillAmount() < 1.0f) {
            continue;
        }
        const glm::vec4 top = d.item->color;
        if (top.a >= 0.999f) {
            c = top;
            known = true;
        } else if (known) {
            c = Over(top, c);
        }
    }
    colour = c;
    return known;
}

const LayoutAudit::Drawn* LayoutAudit::Frame(const Drawn& item) const {
    std::unordered_map<const eng::GameObject*, const Drawn*> boxes;
    for (const Drawn& d : drawn) {
        // Boxes too faint to see frame nothing, so the search goes on to the next one up. If an
        // object draws several boxes, emplace keeps the first.
        if (d.box && d.under && d.item->color.a >= kUnseen) {
            boxes.emplace(d.item->graphic->gameObject, &d);
        }
    }
    // Starting at the parent keeps an item from being its own frame. The root's own box is looked
    // up before the walk stops there.
    for (const eng::Transform* t = item.item->graphic->gameObject->transform.Parent(); t;
         t = t->Parent()) {
        if (auto it = boxes.find(t->gameObject); it != boxes.end()) {
            return it->second;
        }
        if (t->gameObject == rootObject) {
            break;
        }
    }
    return nullptr;
}

std::vector<std::string> LayoutAudit::Check(const eng::Engine& engine, const eng::GameObject& root,
                                            bool phone) {
    std::vector<std::string> faults;
    if (!loaded) {
        faults.push_back("the fonts did not load: " + loadError);
        return faults;
    }
    Collect(engine, root);
    looked = 0;
    const glm::vec2 screenSize(static_cast<float>(engine.screen.width),
                               static_cast<float>(engine.screen.height));
    const eng::Rect screen{{0.0f, 0.0f}, screenSize};
    const float capShare = CapShare();
    for (size_t i = 0; i < drawn.size(); ++i) {
        const Drawn& d = drawn[i];
        const eng::GameObject& object = *d.item->graphic->gameObject;
        const auto* text = dynamic_cast<const eng::Text*>(d.item->graphic);
        if (!d.under || d.item->color.a < kUnseen || (text && text->text.empty()) ||
            d.visible.IsEmpty()) {
            continue;
        }
        // Counted before the tests for ink and for parked graphics, so those are part of Looked()
        // as well.
        ++looked;
        const std::string name =
            PathOf(object) + (text ? fmt::format(" \"{}\"", text->text) : std::string());
        eng::Rect extent = d.visible;
        if (text) {
            const eng::Rect ink = Ink(d, screenSize.y);
            if (ink.IsEmpty()) {
                continue;
            }
            // Both rectangles are unclipped here, so text cut by a scrolling view is not reported
            // for that. From here on only the part its clip lets show matters.
            if (!Inside(ink, d.bounds)) {
                faults.push_back(fmt::format("{}: text {} runs out of its box {}", name, Box(ink),
                                             Box(d.bounds)));
            }
            extent = ink.Intersect(d.item->clip);
            if (extent.IsEmpty()) {
                continue;
            }
        }
        if (screen.Intersect(extent).IsEmpty()) {
            continue;  // parked past an edge until it slides in
        }
        if (!Inside(extent, screen)) {
            faults.push_back(fmt::format("{}: {} is off the screen", name, Box(extent)));
        }
        if (const Drawn* frame = Frame(d); frame && IsFramed(*d.item) &&
                                           !OverhangsByDesign(object) &&
                                           !Inside(extent, frame->visible)) {
            faults.push_back(fmt::format("{}: {} lies outside its frame {} {}", name, Box(extent),
                                         PathOf(*frame->item->graphic->gameObject),
                                         Box(frame->visible)));
        }
        if (!text) {
            continue;
        }
        const float scale = std::sqrt(std::abs(glm::determinant(glm::mat2(d.item->localToScreen))));
        // A font size of 16 at scale 1 with a share of 0.70 gives capitals of 11.2 px, which is
        // too small for a phone.
        const float cap = text->fontSize * scale * capShare;
        if (phone && cap < kMinCapPixels - 0.05f) {
            faults.push_back(fmt::format("{}: capitals {:.1f} px tall", name, cap));
        }
        // Covered by a box drawn later that is not one of its own parents; a veil (a greyed
        // button's) only dims it, and counts in its contrast.
        std::vector<glm::vec4> veils;
        // A yard label starts at the end of the list, which skips the cover test for it.
        for (size_t j = PartOfTheYard(object) ? drawn.size() : i + 1; j < drawn.size(); ++j) {
            const Drawn& above = drawn[j];
            if (!above.box || above.item->color.a < kUnseen ||
                IsAncestor(*above.item->graphic->gameObject, object) ||
                !Overlap(extent, above.visible)) {
                continue;
            }
            // Only a translucent box over the whole text is a veil. One that crosses just a part
            // of it is reported like an opaque cover.
            if (above.item->color.a < kOpaque && Inside(extent, above.visible)) {
                veils.push_back(above.item->color);
                continue;
            }
            faults.push_back(
                fmt::format("{}: runs under {}", name, PathOf(*above.item->graphic->gameObject)));
            // One cover is enough to report; the contrast is still measured below.
            break;
        }
        // Veils lie over the letters and their backdrop alike, so both colours pass through this,
        // in drawing order, before they are compared.
        auto veiled = [&veils](glm::vec4 c) {
            for (const glm::vec4& veil : veils) {
                c = Over(veil, c);
            }
            return c;
        };
        // Contrast at the middle and towards both ends of the line. An outline is the letters'
        // own backdrop, as long as the fill still stands out from the box a little.
        const float outlinePx = text->outlineColor.a > 0.0f ? text->outlineWidth * scale : 0.0f;
        // The highest ratio there can be, so the first sample taken replaces it or equals it.
        float worst = 21.0f;
        bool seen = false;
        const glm::vec4 colour = d.item->color;
        // Text from x = 100 to 300 is sampled at 200, 130 and 270, so a bar's end or a second box
        // behind part of it is noticed. The worst sample decides.
        for (float at : {0.5f, 0.15f, 0.85f}) {
            const glm::vec2 point(extent.min.x + extent.Width() * at, extent.Center().y);
            glm::vec4 behind;
            const bool known = Backdrop(i, point, behind);
            const float onBox =
                known ? Contrast(veiled(Over(colour, behind)), veiled(behind)) : 0.0f;
            float ratio = onBox;
            // The outline takes over as backdrop from 1 px width on. If the fill is under 1.5:1
            // against a known box, the low ratio against that box stands. With no known box, the
            // outline alone decides.
            if (outlinePx >= 1.0f && (!known || onBox >= kMinOutlinedFill)) {
                const glm::vec4 edge = glm::vec4(glm::vec3(text->outlineColor), 1.0f);
                ratio = Contrast(veiled(Over(colour, edge)), veiled(edge));
            } else if (!known) {
                // A sample with nothing known behind it is left out; the text is reported as
                // having no backdrop only when all three are.
                continue;
            }
            seen = true;
            worst = std::min(worst, ratio);
        }
        if (!seen) {
            faults.push_back(name + ": no box or outline behind it");
        } else if (worst < kMinContrast) {
            faults.push_back(fmt::format("{}: contrast {:.2f}:1", name, worst));
        }
    }
    return faults;
}

}  // namespace content::test
