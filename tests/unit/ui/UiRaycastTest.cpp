/*
 * Checks which UI graphics lie under a screen point, in what order, and what the draw list holds
 * for them. Each test builds panels through the fixture, then converts canvas offsets to screen
 * pixels with FromCentre and queries UiTree. Most queries go through HitsAt, which turns the hits
 * into object names, front to back, so object names must differ within a test for the expected
 * lists to be unambiguous. The last test reads the list from Collect, which runs the other way,
 * back to front.
 */
#include "engine/ui/ClipRect.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTree.hpp"
#include "tests/unit/ui/UiFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::Graphic;
using eng::UiTree;
using eng::test::UiFixture;

class UiRaycastTest : public UiFixture {
protected:
    // An empty result also requires TopmostAt to return null, so each call checks both searches at
    // the same point.
    std::vector<std::string> HitsAt(glm::vec2 screen) {
        std::vector<Graphic*> hits;
        UiTree::Raycast(*engine, screen, hits);
        // The front-to-back search finds the same topmost target.
        EXPECT_EQ(UiTree::TopmostAt(*engine, screen), hits.empty() ? nullptr : hits.front());
        std::vector<std::string> names;
        for (Graphic* g : hits) {
            names.push_back(g->gameObject->name);
        }
        return names;
    }
};

TEST_F(UiRaycastTest, TopmostFirstByCanvasOrderThenHierarchy) {
    auto* back = Panel("back", {0, 0}, {1080, 1920});
    Panel("child", {0, 0}, {300, 300}, back->transform);
    Panel("later", {50, 0}, {300, 300});
    // The HUD canvas sorts between the 5 here and the -1 below, so "popup" comes first and "label"
    // last, although "label" is created last of all.
    eng::Canvas* popups = eng::Canvas::Create(*engine, "Popups", 5);
    Panel("popup", {0, 0}, {500, 500}, popups->transform);
    // A canvas made later but sorted lower draws underneath.
    eng::Canvas* world = eng::Canvas::Create(*engine, "Labels", -1);
    Panel("label", {0, 0}, {100, 100}, world->transform);

    const glm::vec2 centre = FromCentre({0, 0});
    EXPECT_EQ(HitsAt(centre),
              (std::vector<std::string>{"popup", "later", "child", "back", "label"}));

    // Later siblings are on top: moving the first panel last lifts it with its child.
    back->transform->SetAsLastSibling();
    popups->gameObject->SetActive(false);
    EXPECT_EQ(HitsAt(centre), (std::vector<std::string>{"child", "back", "later", "label"}));
    // At x = 170 the point is past "child" (-150..150) but still within "later" (-100..200), and
    // "back" fills the whole width.
    EXPECT_EQ(HitsAt(FromCentre({170, 0})), (std::vector<std::string>{"back", "later"}));
}

TEST_F(UiRaycastTest, ACanvasInsideAnotherDrawsOnceByItsOwnOrder) {
    eng::Canvas* overlay = eng::Canvas::Create(*engine, "Overlay", 10);
    // Although nested in the HUD, the overlay keeps its order of 10: "notice" comes ahead of
    // "popup" at 5, while the HUD's own "panel" stays behind both. Visiting it again as a HUD
    // child would list "notice" twice.
    overlay->transform->SetParent(hud->transform, false);
    Panel("notice", {0, 0}, {200, 200}, overlay->transform);
    Panel("panel", {0, 0}, {400, 400});
    eng::Canvas* popups = eng::Canvas::Create(*engine, "Popups", 5);
    Panel("popup", {0, 0}, {300, 300}, popups->transform);
    EXPECT_EQ(HitsAt(FromCentre({0, 0})), (std::vector<std::string>{"notice", "popup", "panel"}));
}

TEST_F(UiRaycastTest, OnlyActiveEnabledTargetsInsideTheirClipAreHit) {
    auto* plain = Panel("plain", {0, 0}, {400, 400});
    auto* ghost = Panel("ghost", {0, 0}, {400, 400});
    ghost->raycastTarget = false;
    auto* off = Panel("off", {0, 0}, {400, 400});
    off->SetEnabled(false);
    auto* hidden = Panel("hidden", {0, 0}, {400, 400});
    hidden->gameObject->SetActive(false);
    auto* popped = Panel("popped", {0, 0}, {400, 400});
    popped->transform->localScale = glm::vec3(0.0f);  // before its pop-in tween
    auto* label = Panel("labelFrame", {0, 0}, {400, 400});
    label->raycastTarget = false;
    // The Image on this object is no target, so the expected "labelFrame" hit can only come from
    // this Text.
    label->gameObject->AddComponent<eng::Text>("Level 3");

    // A window that clips a child poking out of it.
    auto* window = Panel("window", {0, 500}, {200, 200});
    window->gameObject->AddComponent<eng::ClipRect>();
    window->raycastTarget = false;
    // The window spans y 400..600 and this child 450..850, so only 450..600 can be hit: 520 is
    // inside, while 700 is on the child but clipped away.
    Panel("inside", {0, 150}, {100, 400}, window->transform);

    EXPECT_EQ(HitsAt(FromCentre({0, 0})), (std::vector<std::string>{"labelFrame", "plain"}));
    EXPECT_EQ(HitsAt(FromCentre({0, 520})), (std::vector<std::string>{"inside"}));
    EXPECT_TRUE(HitsAt(FromCentre({0, 700})).empty());  // the part outside the window
    EXPECT_FALSE(UiTree::IsPointerOverUI(*engine, FromCentre({0, 700})));
    EXPECT_TRUE(UiTree::IsPointerOverUI(*engine, FromCentre({0, 0})));
    (void)plain;
}

TEST_F(UiRaycastTest, AnyOfSeveralPointsMeetsATargetInsideItsClip) {
    Panel("button", {300, 0}, {100, 100});
    auto* window = Panel("window", {0, 500}, {200, 200});
    window->gameObject->AddComponent<eng::ClipRect>();
    window->raycastTarget = false;
    Panel("inside", {0, 150}, {100, 400}, window->transform);

    // The first point of each list meets nothing, so a true result has to come from the second
    // one.
    const std::vector<glm::vec2> none = {FromCentre({0, 0}), FromCentre({0, 700})};
    const std::vector<glm::vec2> last = {FromCentre({0, 0}), FromCentre({300, 40})};
    const std::vector<glm::vec2> clipped = {FromCentre({0, 0}), FromCentre({0, 520})};
    EXPECT_FALSE(UiTree::IsAnyPointOverUI(*engine, none));  // outside the window's clip
    EXPECT_TRUE(UiTree::IsAnyPointOverUI(*engine, last));
    EXPECT_TRUE(UiTree::IsAnyPointOverUI(*engine, clipped));
    EXPECT_FALSE(UiTree::IsAnyPointOverUI(*engine, {}));
}

TEST_F(UiRaycastTest, ARaycastOutsideAClipStillFindsWhatLiesAfterIt) {
    // The clipped window is skipped whole; its later sibling and the next canvas are not.
    auto* window = Panel("window", {0, 500}, {200, 200});
    window->gameObject->AddComponent<eng::ClipRect>();
    Panel("inside", {0, 0}, {100, 100}, window->transform);
    Panel("after", {0, 0}, {300, 300});
    eng::Canvas* popups = eng::Canvas::Create(*engine, "Popups", 5);
    Panel("popup", {0, 0}, {100, 100}, popups->transform);
    EXPECT_EQ(HitsAt(FromCentre({0, 0})), (std::vector<std::string>{"popup", "after"}));
    // The window is left as a target here, so it is hit too, behind its own child.
    EXPECT_EQ(HitsAt(FromCentre({0, 500})), (std::vector<std::string>{"inside", "window"}));
}

TEST_F(UiRaycastTest, TheTopmostOfSeveralGraphicsOnOneObjectIsTheLastAdded) {
    auto* frame = Panel("frame", {0, 0}, {300, 300});
    auto* label = frame->gameObject->AddComponent<eng::Text>("Buy");
    label->raycastTarget = true;
    Panel("beside", {400, 0}, {100, 100});
    // Both graphics share one object name, so this test compares pointers instead of using HitsAt.
    std::vector<Graphic*> hits;
    UiTree::Raycast(*engine, FromCentre({0, 0}), hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits.front(), label);
    EXPECT_EQ(UiTree::TopmostAt(*engine, FromCentre({0, 0})), label);
    EXPECT_EQ(UiTree::TopmostAt(*engine, FromCentre({0, 700})), nullptr);
}

TEST_F(UiRaycastTest, TheDrawListCarriesTintClipAndOrder) {
    auto* a = Panel("a", {0, 0}, {100, 100});
    a->color = glm::vec4(1, 0, 0, 0.5f);
    auto* window = Panel("window", {0, 0}, {200, 200});
    window->gameObject->AddComponent<eng::ClipRect>();
    Panel("b", {0, 0}, {400, 50}, window->transform);

    std::vector<eng::UiDrawItem> items;
    UiTree::Collect(*engine, items);
    // Stops the test here if the count is wrong, since the lines below index up to items[2].
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].graphic, a);
    EXPECT_EQ(items[0].color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(items[0].clip.min.x, eng::Rect::Everything().min.x);
    EXPECT_EQ(items[2].graphic->gameObject->name, "b");
    // "b" is 400 wide, but its clip is the window's 200.
    EXPECT_NEAR(items[2].clip.Width(), 200.0f, 1e-3f);
    // The third component of 1 makes the matrix apply its translation. The rectangle itself is not
    // cut by the clip: its left edge is 200 left of the centre at 540, so 340.
    glm::vec2 corner(items[2].localToScreen * glm::vec3(items[2].localRect.min, 1.0f));
    EXPECT_NEAR(corner.x, 540.0f - 200.0f, 1e-3f);
}

}  // namespace
