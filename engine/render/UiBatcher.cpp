/*
 * Sorts a frame's panels, icons and texts into one back-to-front order and writes them as
 * four-vertex quads whose attributes drive the UI fragment shader. Build resets the per-frame
 * state, then hands each item to AddQuad or AddText. Those drop what cannot be seen, fill one
 * common vertex per item and push its quads, and Note then files them into runs. Note finds an
 * item's quads by where the last run ended, so each item has to be noted before the next one
 * pushes.
 */
#include "engine/render/UiBatcher.hpp"

#include "engine/render/FontAtlas.hpp"
#include "engine/render/ShaderLibrary.hpp"
#include "engine/render/WorldBatcher.hpp"

#include <glm/common.hpp>

#include <algorithm>
#include <bit>
#include <cmath>

namespace eng {

namespace {

// These values travel in fill.x: the fragment shader rounds them to its mode number, and Note
// compares them exactly to pick features, so both sides must change together.
constexpr float kModeShape = 0.0f;
constexpr float kModeCircle = 1.0f;
constexpr float kModeGlyph = 2.0f;
constexpr float kEdgeFringe = 1.0f;  // pixels
constexpr float kJoinPixels = 8000.0f;

glm::vec4 FillOf(float mode, UiFillMethod method, int origin, bool clockwise, float amount) {
    // The low two bits carry the start side and 4 is added for counter-clockwise: origin 5
    // clockwise becomes 1, origin 3 counter-clockwise becomes 7, which the shader takes apart
    // again.
    const int o = (origin < 0 ? 0 : origin % 4) + (clockwise ? 0 : 4);
    return {mode, static_cast<float>(method), static_cast<float>(o),
            amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount)};
}

// Appends a quad; uv and rect-uv corners follow the position corners (top-left first, clockwise).
void PushQuad(std::vector<UiVertex>& out, glm::vec2 pos, glm::vec2 size, glm::vec2 uv0,
              glm::vec2 uv1, glm::vec2 rectUv0, glm::vec2 rectUv1, const UiVertex& common) {
    // Corners 0 and 2 must stay diagonally opposite, since Note measures a quad's area from them.
    const glm::vec2 p[4] = {pos, {pos.x + size.x, pos.y}, pos + size, {pos.x, pos.y + size.y}};
    const glm::vec2 t[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
    const glm::vec2 r[4] = {rectUv0, {rectUv1.x, rectUv0.y}, rectUv1, {rectUv0.x, rectUv1.y}};
    for (int i = 0; i < 4; ++i) {
        UiVertex v = common;
        v.position = p[i];
        v.atlasUv = t[i];
        v.rectUv = r[i];
        out.push_back(v);
    }
}

}  // namespace

void UiBatcher::Build(const DrawList& list, glm::vec2 screen) {
    screenSize = screen;
    vertices.clear();
    runs.clear();
    items.clear();
    // Starts with no row hidden; NoteCover only ever moves these two inwards.
    opaqueTop = 0;
    opaqueBottom = static_cast<int>(screen.y);
    for (uint32_t i = 0; i < list.uiQuads.size(); ++i) {
        items.push_back({list.uiQuads[i].layer, list.uiQuads[i].order, false, i});
    }
    for (uint32_t i = 0; i < list.uiTexts.size(); ++i) {
        items.push_back({list.uiTexts[i].layer, list.uiTexts[i].order, true, i});
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) {
            return a.layer < b.layer;
        }
        if (a.order != b.order) {
            return a.order < b.order;
        }
        // A panel goes under a text of equal layer and order. The index settles the remaining
        // ties, because std::sort does not keep equal items in their given order.
        return a.isText == b.isText ? a.index < b.index : !a.isText;
    });
    for (const Item& item : items) {
        if (item.isText) {
            AddText(list.uiTexts[item.index]);
        } else {
            AddQuad(list.uiQuads[item.index]);
        }
    }
}

bool UiBatcher::Unseen(glm::vec2 pos, glm::vec2 size, glm::vec2 clipMin, glm::vec2 clipMax) const {
    // Pixels are drawn where their centre lies inside the quad and inside the clip box.
    const glm::vec2 lo = glm::max(glm::max(pos, clipMin), glm::vec2(0.0f));
    // Only an empty overlap counts as unseen: a sliver that falls between pixel centres is still
    // kept, which costs a quad but loses nothing.
    const glm::vec2 hi = glm::min(glm::min(pos + size, clipMax), screenSize);
    return hi.x <= lo.x || hi.y <= lo.y;
}

void UiBatcher::NoteCover(const UiQuad& q) {
    // One failed condition is enough to let the world show through somewhere, so the quad then
    // hides no rows at all.
    if (q.shape == UiShape::Circle || q.icon != 0 || q.fill != UiFillMethod::None ||
        q.color.a < 1.0f || (q.outlineWidth > 0.0f && q.outlineColor.a < 1.0f) || q.pos.x > 0.0f ||
        q.pos.x + q.size.x < screenSize.x || q.clipMin.x > 0.0f || q.clipMax.x < screenSize.x ||
        q.clipMin.y > q.pos.y || q.clipMax.y < q.pos.y + q.size.y) {
        return;
    }
    // Rounded corners show what is under them: only the rows between them count. A pixel row
    // whose centre lies inside the rect is covered in full (the edge fades outside it).
    const float radius = q.shape == UiShape::RoundedRect ? q.radius : 0.0f;
    if (q.pos.y + q.size.y >= screenSize.y) {
        // Rounded towards fewer hidden rows: on a 1080-pixel screen a bar from y 1000.4 with
        // radius 8 gives 1009.
        opaqueBottom = std::min(opaqueBottom, static_cast<int>(std::ceil(q.pos.y + radius)));
    }
    if (q.pos.y <= 0.0f) {
        // A bar from y 0, 40.5 high with no radius, gives 40, so rows 0 to 39 are hidden. A panel
        // over the whole screen moves both limits, leaving opaqueTop below opaqueBottom on the
        // screen.
        opaqueTop = std::max(opaqueTop, static_cast<int>(std::floor(q.pos.y + q.size.y - radius)));
    }
}

void UiBatcher::AddQuad(const UiQuad& q) {
    // Rejecting empty sizes here also keeps the divisions by q.size further down from dividing by
    // zero.
    if (q.size.x <= 0.0f || q.size.y <= 0.0f || (q.color.a <= 0.0f && q.outlineColor.a <= 0.0f) ||
        (q.fill != UiFillMethod::None && q.fillAmount <= 0.0f)) {
        return;
    }
    UiVertex common{};
    common.color = PackColor(q.color);
    common.outlineColor = PackColor(q.outlineColor);
    common.clip = {q.clipMin, q.clipMax};
    if (q.icon != 0) {
        const Glyph* g = fonts.Find(q.icon);
        if (g == nullptr || !g->hasBitmap) {
            return;
        }
        // Fit the glyph's ink (its bitmap without the distance padding) into the rect.
        const glm::vec2 ink = glm::max(g->size - 2.0f * FontAtlas::kPadding, glm::vec2(1.0f));
        // The smaller ratio keeps the proportions: ink of 32 by 40 in a 64 by 64 rect scales by
        // 1.6, not 2.
        const float scale = std::min(q.size.x / ink.x, q.size.y / ink.y);
        const glm::vec2 size = g->size * scale;
        const glm::vec2 pos = q.pos + q.size * 0.5f - size * 0.5f;
        if (Unseen(pos, size, q.clipMin, q.clipMax)) {
            return;
        }
        common.shape = {FontAtlas::DistanceRange() * scale, 0.0f, 0.0f, q.outlineWidth};
        common.fill = FillOf(kModeGlyph, q.fill, q.fillOrigin, q.fillClockwise, q.fillAmount);
        // The rect coordinates are relative to the item's rect, not the glyph's quad, so a fill
        // cuts the icon where it would cut a panel of that size.
        PushQuad(vertices, pos, size, g->uv0, g->uv1, (pos - q.pos) / q.size,
                 (pos + size - q.pos) / q.size, common);
        Note(common);
        return;
    }
    if (Unseen(q.pos - kEdgeFringe, q.size + 2.0f * kEdgeFringe, q.clipMin, q.clipMax)) {
        return;
    }
    NoteCover(q);
    const glm::vec2 half = q.size * 0.5f;
    const float radius = q.shape == UiShape::RoundedRect ? q.radius : 0.0f;
    common.shape = {half.x, half.y, radius, q.outlineWidth};
    common.fill = FillOf(q.shape == UiShape::Circle ? kModeCircle : kModeShape, q.fill,
                         q.fillOrigin, q.fillClockwise, q.fillAmount);
    // A pixel more on every side: the shader's antialiased edge reaches half a pixel past the
    // shape, and only pixels whose centre the quad covers are drawn.
    const glm::vec2 grow = glm::vec2(kEdgeFringe) / q.size;
    // With a 100-pixel-wide rect the coordinates run from -0.01 to 1.01, so 0 and 1 still fall on
    // the true edges. The atlas corners stay zero because the panel modes never sample it.
    PushQuad(vertices, q.pos - kEdgeFringe, q.size + 2.0f * kEdgeFringe, {0, 0}, {0, 0}, -grow,
             glm::vec2(1.0f) + grow, common);
    Note(common);
}

void UiBatcher::AddText(const UiText& t) {
    if (t.text.empty() ||
        (t.color.a <= 0.0f && (t.outlineWidth <= 0.0f || t.outlineColor.a <= 0.0f))) {
        return;
    }
    // Layout appends, so the previous text's glyphs must go first.
    glyphs.clear();
    layout.Layout(t, glyphs);
    UiVertex common{};
    common.color = PackColor(t.color);
    common.outlineColor = PackColor(t.outlineColor);
    common.clip = {t.clipMin, t.clipMax};
    const float scale = fonts.ScaleFor(t.fontSize);
    // The outline cannot reach past the distance the atlas stores.
    const float outline = std::min(t.outlineWidth, (FontAtlas::kPadding - 1) * scale);
    common.shape = {FontAtlas::DistanceRange() * scale, 0.0f, 0.0f, outline};
    common.fill = FillOf(kModeGlyph, UiFillMethod::None, 0, true, 1.0f);
    // Keeps a text with a zero-sized rect from dividing by zero below.
    const glm::vec2 size = glm::max(t.size, glm::vec2(1.0f));
    for (const PlacedGlyph& g : glyphs) {
        if (Unseen(g.pos, g.size, t.clipMin, t.clipMax)) {
            continue;
        }
        PushQuad(vertices, g.pos, g.size, g.uv0, g.uv1, (g.pos - t.pos) / size,
                 (g.pos + g.size - t.pos) / size, common);
    }
    Note(common);
}

void UiBatcher::Note(const UiVertex& common) {
    // Runs lie end to end from quad 0, so whatever follows the last one belongs to the item being
    // noted.
    const uint32_t first = runs.empty() ? 0 : runs.back().firstQuad + runs.back().quads;
    const auto quads = static_cast<uint32_t>(vertices.size() / 4) - first;
    // Happens when every glyph of a text was skipped as unseen.
    if (quads == 0) {
        return;
    }
    unsigned features = common.fill.x == kModeGlyph    ? ShaderLibrary::kUiGlyph
                        : common.fill.x == kModeCircle ? ShaderLibrary::kUiCircle
                                                       : ShaderLibrary::kUiShape;
    if (common.fill.y != 0.0f) {
        features |= ShaderLibrary::kUiFill;
    }
    if (common.shape.w > 0.0f) {
        features |= ShaderLibrary::kUiOutline;
    }
    float area = 0.0f;
    for (size_t v = size_t{first} * 4; v < vertices.size(); v += 4) {
        const glm::vec2 size = vertices[v + 2].position - vertices[v].position;
        area += size.x * size.y;
    }
    // Only the last run is a candidate: joining an earlier one would draw this item beneath those
    // between.
    if (!runs.empty()) {
        // Joining a run makes each pixel of both pay for the other's features; a draw of its
        // own costs about as much as kJoinPixels pixels paying for one feature more.
        UiRun& run = runs.back();
        const int toRun = std::popcount(features & ~run.features);
        const int toItem = std::popcount(run.features & ~features);
        // A glyph run of 2000 pixels and a plain panel of 300 each lack one feature of the other:
        // 2300 is under the limit, so they join. With a run of 10000 the cost is 10300 and the
        // panel starts its own. Equal features cost 0 and join at any size.
        if (run.area * static_cast<float>(toRun) + area * static_cast<float>(toItem) <
            kJoinPixels) {
            run.features |= features;
            run.quads += quads;
            run.area += area;
            return;
        }
    }
    runs.push_back({features, first, quads, area});
}

}  // namespace eng
