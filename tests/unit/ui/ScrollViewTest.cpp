#include "engine/ui/Button.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/UiTree.hpp"
#include "engine/ui/VerticalLayout.hpp"
#include "tests/unit/ui/UiFixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::RectTransform;
using eng::ScrollView;
using eng::test::UiFixture;

// A list 600 x 800 in the middle of the screen with rows of 200 units, as the map list.
class ScrollViewTest : public UiFixture {
protected:
    void Build(int rows) {
        view = ScrollView::Create(*engine, "Maps", hud->transform);
        view->gameObject->GetComponent<RectTransform>()->sizeDelta = glm::vec2(600, 800);
        content = view->content.Get();
        auto* layout = content->gameObject->AddComponent<eng::VerticalLayout>();
        layout->spacing = 0.0f;
        for (int i = 0; i < rows; ++i) {
            auto* row = Panel("Row" + std::to_string(i), {0, 0}, {560, 200}, content->transform);
            auto* button = row->gameObject->AddComponent<eng::Button>();
            button->onClick.AddListener([this, i] { clicked = i; });
        }
        StepFrames(1);
    }

    // Screen y of the content's top edge minus the viewport's top edge, in canvas units.
    float TopOffset() const {
        return (content->ScreenBounds().max.y -
                view->gameObject->GetComponent<RectTransform>()->ScreenBounds().max.y) /
               hud->ScaleFactor();
    }

    ScrollView* view = nullptr;
    RectTransform* content = nullptr;
    int clicked = -1;
};

TEST_F(ScrollViewTest, DragsStopAtBothEnds) {
    Build(10);  // 2000 units of rows in an 800 unit window: 1200 to scroll
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 1.0f, 1e-4f);
    EXPECT_NEAR(content->Size().y, 2000.0f, 1e-3f);

    view->inertia = false;  // the content follows the finger exactly, then stops
    Drag(FromCentre({0, -300}), FromCentre({0, 300}), 6);
    EXPECT_NEAR(TopOffset(), 600.0f, 1e-2f);
    view->inertia = true;
    Drag(FromCentre({0, -380}), FromCentre({0, 380}), 6);
    Drag(FromCentre({0, -380}), FromCentre({0, 380}), 6);
    StepSeconds(2);  // any coast ends at the bottom too
    EXPECT_NEAR(TopOffset(), 1200.0f, 1e-2f);
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 0.0f, 1e-4f);

    Drag(FromCentre({0, 300}), FromCentre({0, -300}), 3);
    Drag(FromCentre({0, 300}), FromCentre({0, -300}), 3);
    Drag(FromCentre({0, 300}), FromCentre({0, -300}), 3);
    StepSeconds(2);
    EXPECT_NEAR(TopOffset(), 0.0f, 1e-2f);
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 1.0f, 1e-4f);
}

TEST_F(ScrollViewTest, NormalizedPositionPlacesTheContent) {
    Build(10);
    view->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(TopOffset(), 1200.0f, 1e-2f);
    view->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(TopOffset(), 900.0f, 1e-2f);
    view->SetVerticalNormalizedPosition(7.0f);
    EXPECT_NEAR(TopOffset(), 0.0f, 1e-2f);
}

TEST_F(ScrollViewTest, ShortContentStaysAtTheTop) {
    Build(3);
    Drag(FromCentre({0, 0}), FromCentre({0, 300}), 5);
    StepSeconds(1);
    EXPECT_NEAR(TopOffset(), 0.0f, 1e-2f);
    view->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(TopOffset(), 0.0f, 1e-2f);
}

TEST_F(ScrollViewTest, AFlingCoastsAndSlowsDownWithinBounds) {
    Build(10);
    Drag(FromCentre({0, -100}), FromCentre({0, 200}), 3);  // fast: 100 units a frame
    float atRelease = TopOffset();
    StepFrames(10);
    float coasted = TopOffset();
    EXPECT_GT(coasted, atRelease + 20.0f);
    StepSeconds(5);
    float rest = TopOffset();
    StepFrames(30);
    EXPECT_FLOAT_EQ(TopOffset(), rest);
    EXPECT_EQ(view->Velocity(), glm::vec2(0.0f));
    EXPECT_LE(rest, 1200.0f + 1e-3f);
}

TEST_F(ScrollViewTest, RowsClickOnATapButNotAfterADragOrOutsideTheWindow) {
    Build(10);
    // Row 0 spans the top 200 units of the window (window top at centre + 400).
    Tap(FromCentre({0, 300}));
    EXPECT_EQ(clicked, 0);

    clicked = -1;
    Drag(FromCentre({0, 300}), FromCentre({0, 350}), 5);
    EXPECT_EQ(clicked, -1);

    // Row 4 lies below the window until the list is scrolled; the clip keeps it from the tap.
    Tap(FromCentre({0, -500}));
    EXPECT_EQ(clicked, -1);
    EXPECT_FALSE(eng::UiTree::IsPointerOverUI(*engine, FromCentre({0, -500})));
}

}  // namespace
