// --tap S@X,Y, --drag and --back over the game's own yard: any moment can be reached from the
// command line, by taps anywhere on the screen, drags and the back key.
#include "content/scenes/RegisterScenes.hpp"
#include "engine/platform/AppOptions.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/camera/CameraHandler.hpp"
#include "game/hud/GameUIManager.hpp"
#include "tests/support/HeadlessFixture.hpp"

#include <gtest/gtest.h>

namespace qf::test {
namespace {

using Gesture = eng::AppOptions::Gesture;

class ShotGestureTest : public eng::test::HeadlessFixture {
protected:
    ~ShotGestureTest() override { eng::AppOptions::SetCurrent(before); }

    void PrepareEngine(eng::Engine& fresh) override { content::RegisterScenes(fresh); }

    void StartYard(std::vector<Gesture> gestures) {
        eng::AppOptions options = before;
        options.skipTutorial = true;
        options.gestures = std::move(gestures);
        eng::AppOptions::SetCurrent(options);
        LoadScene(content::SceneIndex::kYardMap0);
        StepSeconds(1.0);
    }

    // The middle of a bottom-menu button, in pixels from the top left as --tap takes them.
    static Gesture TapOn(const eng::Engine& e, const char* button, double seconds) {
        const auto* rect = e.Find("BottomMenu")
                               ->transform.Find(button)
                               ->gameObject->GetComponent<eng::RectTransform>();
        const glm::vec2 centre = rect->ScreenBounds().Center();
        Gesture g;
        g.seconds = seconds;
        g.atPoint = true;
        g.x = centre.x;
        g.y = 1920.0f - centre.y;
        return g;
    }

    eng::AppOptions before = eng::AppOptions::Current();
};

TEST_F(ShotGestureTest, ATapAtAPointPressesWhatIsThereAndBackClosesIt) {
    // The yard's layout is known once it is built: a first start finds the button's place.
    StartYard({});
    const Gesture tap = TapOn(*engine, "Settings", 3.0);
    Restart(false);
    Gesture back;
    back.kind = Gesture::Kind::Back;
    back.seconds = 5.0;
    StartYard({tap, back});
    GameUIManager* ui = GameUIManager::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(ui->popupSetting->ActiveSelf());
    StepSeconds(2.5);  // to 3.5 s
    EXPECT_TRUE(ui->popupSetting->ActiveSelf());
    StepSeconds(2.0);  // to 5.5 s
    EXPECT_FALSE(ui->popupSetting->ActiveSelf());
}

TEST_F(ShotGestureTest, ADragPansTheCamera) {
    Gesture drag;
    drag.kind = Gesture::Kind::Drag;
    drag.seconds = 3.0;
    drag.atPoint = true;
    drag.x = 540.0f;
    drag.y = 1100.0f;
    drag.toX = 240.0f;
    drag.toY = 800.0f;
    StartYard({drag});
    CameraHandler* camera = CameraHandler::Instance();
    ASSERT_NE(camera, nullptr);
    StepSeconds(1.5);
    const glm::vec3 before = camera->gameObject->transform.localPosition;
    StepSeconds(1.5);
    const glm::vec3 after = camera->gameObject->transform.localPosition;
    EXPECT_GT(glm::length(after - before), 0.5f);
}

}  // namespace
}  // namespace qf::test
