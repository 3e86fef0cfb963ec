/*
 * Runs the yard scenes without a display and checks how drags, pinches and the wheel pan and zoom
 * the orthographic camera, and where its limits stop it. Open loads a yard and fills the handler
 * and camera pointers that Rig and GroundAt depend on. From there a test either sends touches and
 * steps frames, or sets the rig and the view size directly and calls ClampRig. Results are judged
 * by turning ground points into pixels or pixels into ground points, with pixels counted from the
 * bottom left of a 1080 by 1920 screen. The last two tests cover the choice of view size by screen
 * shape, apart from the yard.
 */
#include "content/scenes/RegisterScenes.hpp"
#include "content/ui/YardHudWorld.hpp"
#include "content/yard/YardCamera.hpp"
#include "content/yard/YardMap0.hpp"
#include "content/yard/YardMap1.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/camera/CameraHandler.hpp"
#include "game/camera/ResizeScreen.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LoadingManager.hpp"
#include "tests/support/HeadlessFixture.hpp"

#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

namespace {

class CameraPan : public eng::test::HeadlessFixture {
protected:
    // Open loads scenes by index, so they have to be registered with the engine beforehand.
    void PrepareEngine(eng::Engine& fresh) override { content::RegisterScenes(fresh); }

    // The lesson step is stored before the scene loads. The default of 4 leaves the camera free to
    // move, while step 3 is the lesson that holds it still.
    void Open(int map = 0, int step = 4) {
        store->SetInt("tutorialStep", step);
        if (map == 1) {
            qf::LoadingManager::CreateHolder(*engine, 1);
            LoadScene(content::SceneIndex::kYardMap1);
        } else {
            LoadScene(content::SceneIndex::kYardMap0);
        }
        // The zoom has settled 1.1 seconds after the first frame, so 1.5 leaves some slack. A test
        // that began earlier would see the view size change without any input.
        StepSeconds(1.5);  // past the start zoom
        handler = qf::CameraHandler::Instance();
        ASSERT_NE(handler, nullptr);
        camera = eng::Camera::Main(*engine);
        ASSERT_NE(camera, nullptr);
    }

    // The position is in the frame of the rig's parent, where x and y are the two pan directions.
    // It is not a point on the ground, whose axes are world x and z.
    glm::vec3 Rig() const { return handler->gameObject->transform.localPosition; }

    // The ground point seen at a screen point.
    glm::vec3 GroundAt(glm::vec2 screen) const {
        const eng::Ray ray = camera->ScreenPointToRay(screen);
        // Solves origin.y + t * direction.y = 0 for the ground plane at height zero. An origin 20
        // up with a direction.y of -0.5 gives t = 40. The ray must not run level with the ground,
        // or this divides by zero.
        const float t = -ray.origin.y / ray.direction.y;
        return ray.origin + ray.direction * t;
    }

    // Forty pixels above the exact middle, and well inside the band from 250 to 1600 that the HUD
    // leaves free, so touches here reach the yard.
    glm::vec2 Centre() const { return {540.0f, 1000.0f}; }

    qf::CameraHandler* handler = nullptr;
    eng::Camera* camera = nullptr;
};

// Loads the scene itself instead of calling Open, which would step past the zoom under test. A
// single frame has hardly moved the size from its start, hence the tolerance of 0.2.
TEST_F(CameraPan, StartsWideAndZoomsInToTheRestingView) {
    store->SetInt("tutorialStep", 4);
    LoadScene(content::SceneIndex::kYardMap0);
    StepFrames(1);
    camera = eng::Camera::Main(*engine);
    EXPECT_NEAR(camera->orthographicSize, qf::YardCamera::kMaxZoom + 10.0f, 0.2f);
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, qf::YardCamera::kMaxZoom);
}

TEST_F(CameraPan, TheGroundStaysUnderTheFingerAndAThirdOfTheScreenMovesMaxDistance) {
    Open();
    // Two view sizes show that MaxDistance follows the zoom: a third of the screen covers less
    // ground when zoomed in, yet the rig must move by exactly that value both times.
    for (float size : {qf::YardCamera::kMaxZoom, qf::YardCamera::kMinZoom + 1.0f}) {
        SCOPED_TRACE(size);
        camera->orthographicSize = size;
        // The finger goes from (720, 1000) to (360, 800). The 360 pixels across are a third of
        // 1080, and since the finger moves left the rig moves right, towards larger x.
        const glm::vec2 from = Centre() + glm::vec2(180.0f, 0.0f);
        const glm::vec2 to = from - glm::vec2(360.0f, 200.0f);
        // Taken before the drag, while the finger's start point still shows this piece of ground.
        // Afterwards the same piece must appear under the finger's end point.
        const glm::vec3 grabbed = GroundAt(from);
        const glm::vec3 before = Rig();
        Drag(from, to, 12);
        EXPECT_NEAR(Rig().x - before.x, handler->MaxDistance, 1e-3f);
        const glm::vec3 seen = camera->WorldToScreenPoint(grabbed);
        EXPECT_NEAR(seen.x, to.x, 0.5f);
        EXPECT_NEAR(seen.y, to.y, 0.5f);
        Drag(to, from, 12);  // back again
    }
}

TEST_F(CameraPan, ADragPastAnEdgeStopsWithTheViewOnTheEdge) {
    Open();
    handler->viewFocus = qf::ViewFocus();  // the bounds alone; the yard's focus is tested below
    // Half the width and half the height of the view in world units. With a size of 20 and an
    // aspect of 0.5625 that is 11.25 by 20. The rig sits at the middle of the view, so it has to
    // stop this far inside each bound.
    const glm::vec2 half{camera->orthographicSize * camera->Aspect(), camera->orthographicSize};
    struct Case {
        // The rig moves against the finger, so a drag to the left is paired with the MAX_X limit.
        glm::vec2 drag;  // direction of the finger
        int axis;
        float expected;
    };
    const Case cases[] = {
        {{-1.0f, 0.0f}, 0, handler->MAX_X - half.x},
        {{1.0f, 0.0f}, 0, handler->MIN_X + half.x},
        {{0.0f, -1.0f}, 1, handler->MAX_Y - half.y},
        {{0.0f, 1.0f}, 1, handler->MIN_Y + half.y},
    };
    // The rig is not put back between cases. Each one checks its own axis, and its drags are long
    // enough to cross from the opposite edge.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis);
        // Many short drags, so each stays on the screen.
        for (int i = 0; i < 20; ++i) {
            // Each drag covers 800 pixels, from 140 to 940 across or from 600 to 1400 upwards, so
            // both ends stay on the screen.
            Drag(Centre() - c.drag * 400.0f, Centre() + c.drag * 400.0f, 16);
        }
        EXPECT_FLOAT_EQ(Rig()[c.axis], c.expected);
    }
}

TEST_F(CameraPan, AfterAPinchNoPanUntilEveryFingerIsLifted) {
    Open();
    const float before = camera->orthographicSize;
    // Both fingers go down before the frame is stepped, so the handler meets them together as a
    // pinch and not first as a one-finger pan.
    Press(Centre() - glm::vec2(100.0f, 0.0f), 0);
    Press(Centre() + glm::vec2(100.0f, 0.0f), 1);
    StepFrames(1);
    for (int i = 1; i <= 10; ++i) {
        // Each finger moves out 20 pixels a frame, so the gap grows from 200 to 600 pixels.
        Move(Centre() - glm::vec2(100.0f + 20.0f * i, 0.0f), 0);
        Move(Centre() + glm::vec2(100.0f + 20.0f * i, 0.0f), 1);
        StepFrames(1);
    }
    EXPECT_LT(camera->orthographicSize, before);  // fingers apart: zoomed in
    EXPECT_TRUE(handler->isZooming);
    // One finger lifts; the other drags on: the rig stays.
    Release(Centre() + glm::vec2(300.0f, 0.0f), 1);
    StepFrames(1);
    const glm::vec3 rig = Rig();
    for (int i = 1; i <= 10; ++i) {
        // The remaining finger travels 300 pixels back to the centre, far enough that a pan would
        // show. The rig is then compared exactly, without a tolerance.
        Move(Centre() - glm::vec2(300.0f - 30.0f * i, 0.0f), 0);
        StepFrames(1);
    }
    EXPECT_EQ(Rig(), rig);
    Release(Centre(), 0);
    StepFrames(2);
    EXPECT_FALSE(handler->isZooming);
    // A fresh finger pans again.
    Drag(Centre(), Centre() + glm::vec2(-200.0f, 0.0f), 6);
    EXPECT_GT(Rig().x, rig.x);

    // Fingers closing zoom out, never past the widest view.
    Pinch(Centre(), 700.0f, 100.0f, 20);
    EXPECT_FLOAT_EQ(camera->orthographicSize, qf::YardCamera::kMaxZoom);
}

TEST_F(CameraPan, APinchZoomsAboutTheMidpointOfTheFingers) {
    Open();
    // Both midpoints lie away from the middle of the screen. A zoom about the screen's middle
    // would shift the ground under them and fail the check.
    const glm::vec2 middles[] = {Centre() + glm::vec2(220.0f, 300.0f),
                                 Centre() + glm::vec2(-250.0f, -200.0f)};
    for (glm::vec2 middle : middles) {
        SCOPED_TRACE(middle.x);
        camera->orthographicSize = qf::YardCamera::kMaxZoom - 2.0f;
        StepFrames(1);
        // Read after the size was set and a frame stepped, so it is the ground under the midpoint
        // at the moment the pinch starts.
        const glm::vec3 held = GroundAt(middle);
        const float before = camera->orthographicSize;
        Press(middle - glm::vec2(60.0f, 0.0f), 0);
        Press(middle + glm::vec2(60.0f, 0.0f), 1);
        StepFrames(1);
        for (int i = 1; i <= 8; ++i) {
            // The gap grows from 120 to 360 pixels while the midpoint stays where it is, so any
            // shift of the held ground comes from the zoom.
            Move(middle - glm::vec2(60.0f + 15.0f * i, 0.0f), 0);
            Move(middle + glm::vec2(60.0f + 15.0f * i, 0.0f), 1);
            StepFrames(1);
        }
        EXPECT_LT(camera->orthographicSize, before - 1.0f);
        const glm::vec3 seen = camera->WorldToScreenPoint(held);
        EXPECT_NEAR(seen.x, middle.x, 2.0f);
        EXPECT_NEAR(seen.y, middle.y, 2.0f);
        // Both fingers must be up before the next midpoint, because a pinch keeps its hold on the
        // gesture until the last one lifts.
        Release(middle, 1);
        Release(middle, 0);
        StepFrames(2);
    }
}

TEST_F(CameraPan, NothingStartsOverTheHud) {
    Open();
    const glm::vec2 onMenu{540.0f, 60.0f};  // the bottom menu
    const glm::vec3 rig = Rig();
    const float size = camera->orthographicSize;
    // This drag ends over the open yard at (140, 660), which shows that the place where a gesture
    // starts decides whether it counts.
    Drag(onMenu, onMenu + glm::vec2(-400.0f, 600.0f), 10);
    Pinch(onMenu, 100.0f, 700.0f, 10);
    // The pointer is placed first because the wheel acts according to what lies under it: the menu
    // here, the yard further down.
    engine->input.MouseMove(onMenu);
    engine->input.Scroll(3.0f);
    StepFrames(1);
    EXPECT_EQ(Rig(), rig);
    EXPECT_FLOAT_EQ(camera->orthographicSize, size);
    // The wheel over the yard zooms, within the range.
    engine->input.MouseMove(Centre());
    // Scrolling by a positive amount zooms in, which lowers the size. The result must be exactly
    // kMinZoom, so the size stops at the limit however large the scroll.
    engine->input.Scroll(40.0f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, qf::YardCamera::kMinZoom);
}

TEST_F(CameraPan, TheForemanLessonHoldsTheCameraStill) {
    // Step 3 is stored before the scene loads. The start zoom still runs, so the view rests at
    // kMaxZoom, and neither the drag nor the pinch may change it.
    Open(0, 3);
    const glm::vec3 rig = Rig();
    Drag(Centre(), Centre() + glm::vec2(-300.0f, 300.0f), 8);
    Pinch(Centre(), 100.0f, 600.0f, 8);
    EXPECT_EQ(Rig(), rig);
    EXPECT_FLOAT_EQ(camera->orthographicSize, qf::YardCamera::kMaxZoom);
}

// Every view the bounds allow shows only scenery, and every corner of the yard can be seen.
TEST_F(CameraPan, BothYardsShowTheirWholeGroundAndNothingPastTheScenery) {
    for (int map = 0; map < 2; ++map) {
        SCOPED_TRACE(map);
        // The second yard gets a restart, after which Open fetches the handler and camera again.
        if (map == 1) {
            Restart();
        }
        Open(map);
        qf::YardLayout layout = map == 1 ? qf::YardMap1::Layout() : qf::YardMap0::Layout();
        // The margin widens the bounds on every side, and the checks below use x and z alone. The
        // view may pass the camera bounds by this much before it would show something beyond the
        // scenery.
        const glm::vec3 sceneryLo =
            layout.cameraBoundsMin - glm::vec3(qf::YardCamera::kSceneryMargin);
        const glm::vec3 sceneryHi =
            layout.cameraBoundsMax + glm::vec3(qf::YardCamera::kSceneryMargin);
        const glm::vec2 corners[4] = {{0, 0}, {1080, 0}, {0, 1920}, {1080, 1920}};
        for (float size : {qf::YardCamera::kMinZoom, qf::YardCamera::kMaxZoom}) {
            // The size is set before ClampRig because the limits depend on how much the view
            // covers. The loop ends on kMaxZoom, so the corner checks after it run at the widest
            // view.
            camera->orthographicSize = size;
            for (glm::vec2 push : {glm::vec2(-1e4f, -1e4f), glm::vec2(1e4f, -1e4f),
                                   glm::vec2(-1e4f, 1e4f), glm::vec2(1e4f, 1e4f)}) {
                // A push of 10000 units is far beyond any limit, so ClampRig has to bring the rig
                // back to the corner of its range on that side.
                handler->gameObject->transform.localPosition += glm::vec3(push, 0.0f);
                handler->ClampRig();
                for (glm::vec2 corner : corners) {
                    const glm::vec3 g = GroundAt(corner);
                    EXPECT_GE(g.x, sceneryLo.x);
                    EXPECT_LE(g.x, sceneryHi.x);
                    EXPECT_GE(g.z, sceneryLo.z);
                    EXPECT_LE(g.z, sceneryHi.z);
                }
            }
        }
        // Each corner of the yard's ground and of its water comes on screen when the rig is
        // pushed its way.
        for (const qf::GroundRect& r : qf::YardCamera::FocusGround(layout)) {
            for (glm::vec3 target : {glm::vec3(r.minX, 0, r.minZ), glm::vec3(r.maxX, 0, r.minZ),
                                     glm::vec3(r.minX, 0, r.maxZ), glm::vec3(r.maxX, 0, r.maxZ)}) {
                // The rig's position is relative to its parent, so the world point is converted
                // into that frame before its x and y are copied. ClampRig may then pull the rig
                // back, and the point must still be on screen, give or take half a pixel.
                const eng::Transform* frame = handler->gameObject->transform.Parent();
                const glm::vec3 local = frame->InverseTransformPoint(target);
                handler->gameObject->transform.localPosition.x = local.x;
                handler->gameObject->transform.localPosition.y = local.y;
                handler->ClampRig();
                const glm::vec3 seen = camera->WorldToScreenPoint(target);
                EXPECT_GE(seen.x, -0.5f);
                EXPECT_LE(seen.x, 1080.5f);
                EXPECT_GE(seen.y, -0.5f);
                EXPECT_LE(seen.y, 1920.5f);
            }
        }
    }
}

// The yard's placed things: workshops, slipways, cranes, the sale yard's house, gates, berth
// and jetties, and the props.
std::vector<glm::vec3> PlacedThings(const qf::YardLayout& layout) {
    std::vector<glm::vec3> out;
    for (const qf::ZoneLayout& zone : layout.zones) {
        out.insert(out.end(), {zone.workshopPosition, zone.shipPosition, zone.craneHome});
    }
    const qf::SaleYardLayout& sale = layout.saleYard;
    out.insert(out.end(), {sale.saleHouse, sale.testPlace});
    out.insert(out.end(), sale.gates.begin(), sale.gates.end());
    out.insert(out.end(), sale.waitingPoints.begin(), sale.waitingPoints.end());
    for (const qf::GroundRect& pier : sale.piers) {
        // Two opposite corners stand for the whole pier.
        out.insert(out.end(), {{pier.minX, 0, pier.minZ}, {pier.maxX, 0, pier.maxZ}});
    }
    // The berth's two jetties and their buoys.
    for (float side : {-4.0f, 4.0f}) {
        for (float along : {-7.0f, 7.6f}) {
            // A testPlace at (10, 0, 20) gives points from (6, 0, 13) to (14, 0, 27.6).
            out.push_back(sale.testPlace + glm::vec3(side, 0.0f, along));
        }
    }
    for (const qf::PropPlacement& prop : layout.props) {
        out.push_back(prop.position);
    }
    return out;
}

// However far a pan goes, in any direction and at any zoom, some of the yard stays in the part
// of the screen the HUD leaves free.
TEST_F(CameraPan, AtEveryLimitOfAPanSomeOfTheYardIsOnScreen) {
    for (int map = 0; map < 2; ++map) {
        SCOPED_TRACE(map);
        if (map == 1) {
            Restart();
        }
        Open(map);
        const qf::YardLayout layout = map == 1 ? qf::YardMap1::Layout() : qf::YardMap0::Layout();
        const std::vector<glm::vec3> placed = PlacedThings(layout);
        // The yard's own views (a zone's, the lessons') are within the limits: a pan from one
        // starts where it is.
        struct View {
            const char* marker;
            float size;
        };
        const float zoneZoom = qf::YardCamera::kMaxZoom * content::YardHudWorld::kZoneZoomFactor;
        const float rest = qf::YardCamera::kMaxZoom;
        const View views[] = {{"CameraZone0", zoneZoom}, {"CameraZone1", zoneZoom},
                              {"CameraZone2", zoneZoom}, {"TutorialCamera0", rest},
                              {"TutorialCamera1", rest}, {"TutorialCamera2", rest}};
        for (const View& view : views) {
            SCOPED_TRACE(view.marker);
            const eng::GameObject* marker = engine->Find(view.marker);
            ASSERT_NE(marker, nullptr);
            // The size comes before the clamp, since a smaller view may travel further than a wide
            // one.
            camera->orthographicSize = view.size;
            // A reference, so after ClampRig it holds the clamped position. The comparison with
            // the marker then shows whether the clamp had to move it.
            glm::vec3& rig = handler->gameObject->transform.localPosition;
            rig.x = marker->transform.localPosition.x;
            rig.y = marker->transform.localPosition.y;
            handler->ClampRig();
            EXPECT_NEAR(rig.x, marker->transform.localPosition.x, 0.01f);
            EXPECT_NEAR(rig.y, marker->transform.localPosition.y, 0.01f);
        }
        for (float size : {qf::YardCamera::kMinZoom, qf::YardCamera::kMaxZoom}) {
            SCOPED_TRACE(size);
            camera->orthographicSize = size;
            // The rig is not reset between directions, so each one starts from the limit reached
            // by the one before.
            for (int direction = 0; direction < 8; ++direction) {
                SCOPED_TRACE(direction);
                // 0.785398 is 45 degrees in radians, so eight steps go once round the circle;
                // direction 2 is a finger moving straight up.
                const float angle = static_cast<float>(direction) * 0.785398f;
                // Long drags until the yard stops following.
                for (int i = 0; i < 25; ++i) {
                    // On a diagonal the 400 pixels split into about 283 across and 283 up.
                    const glm::vec2 step = glm::vec2(std::cos(angle), std::sin(angle)) * 400.0f;
                    Drag(Centre() - step, Centre() + step, 6);
                }
                // The free part of the screen, with the yard's ground on a tenth of it or
                // more, or one of its things.
                const glm::vec2 lo(0.0f, 250.0f);
                const glm::vec2 hi(1080.0f, 1600.0f);
                int things = 0;
                for (const glm::vec3& thing : placed) {
                    const glm::vec2 at(camera->WorldToScreenPoint(thing));
                    // The four comparisons give one truth value, which adds 1 for a thing inside
                    // the free part and 0 otherwise.
                    things += at.x >= lo.x && at.x <= hi.x && at.y >= lo.y && at.y <= hi.y;
                }
                int onGround = 0;
                int samples = 0;
                // Ten steps each way give 100 sample points at the middles of equal cells. The
                // first is at pixel (54, 317.5).
                for (float u = 0.05f; u < 1.0f; u += 0.1f) {
                    for (float v = 0.05f; v < 1.0f; v += 0.1f) {
                        const glm::vec3 g = GroundAt(lo + (hi - lo) * glm::vec2(u, v));
                        ++samples;
                        for (const qf::GroundRect& r : layout.ground) {
                            if (g.x >= r.minX && g.x <= r.maxX && g.z >= r.minZ && g.z <= r.maxZ) {
                                ++onGround;
                                // Ground rectangles may overlap, so the search stops at the first
                                // hit and a sample counts once.
                                break;
                            }
                        }
                    }
                }
                // Whole-number form of a tenth: with 100 samples, at least 10 must lie on the
                // ground. One visible thing is enough without that.
                EXPECT_TRUE(things > 0 || onGround * 10 >= samples)
                    << things << " things, " << onGround << " of " << samples << " on the ground";
            }
        }
    }
}

TEST(ResizeScreenSizes, TallerPhonesSeeMoreHeight) {
    struct Case {
        float heightOverWidth;
        float size;
    };
    // Two ratios are tried for each size, so a band is checked at more than one point. A 1080 by
    // 1920 screen has a ratio of about 1.78 and gets 23.
    const Case cases[] = {{2.5f, 30.0f},  {2.3f, 30.0f}, {2.1f, 28.0f}, {2.0f, 28.0f},
                          {1.78f, 23.0f}, {1.7f, 23.0f}, {1.5f, 21.0f}, {1.0f, 21.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(qf::ResizeScreen::SizeFor(c.heightOverWidth), c.size) << c.heightOverWidth;
    }
}

// No yard scenes are registered here, as the test builds its camera by hand.
class ResizeScreenZoom : public eng::test::HeadlessFixture {};

TEST_F(ResizeScreenZoom, APhoneTwoPointOneTallGets28ThenEasesOutTo35) {
    // 2100 / 1000 is 2.1, which falls in the band for 28. The screen size is set before Resize so
    // that the choice is made from this shape.
    SetScreenSize(1000, 2100);
    eng::GameObject* o = engine->CreateGameObject("Camera");
    auto* camera = o->AddComponent<eng::Camera>();
    auto* resize = o->AddComponent<qf::ResizeScreen>();
    // Resize writes the chosen size to this camera, so it has to be assigned first.
    resize->mainCamera = camera;
    resize->Resize();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 28.0f);
    StepSeconds(1.5);
    // 31.5 is halfway from 28 to 35, so half the change is due after 1.5 seconds. By 3.1 seconds
    // the size must rest exactly on 35.
    EXPECT_NEAR(camera->orthographicSize, 31.5f, 0.1f);
    StepSeconds(1.6);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 35.0f);
}

}  // namespace
