/*
 * Draws small hand-made draw lists and checks the pixels that come back. Most tests fill the
 * fixture's `list`, render it with Draw(), and probe the image either at world points mapped by
 * Project or at fixed UI positions, which are pixel positions at this image size. Two tests run
 * UiBatcher directly and inspect its vertices and runs instead. Tests that need other options or
 * an OpenGL ES context make a Renderer of their own, and after an ES surface has been used
 * RestoreContext must run before the shared renderer draws again.
 */
#include "RenderFixture.hpp"

#include "engine/gfx/MeshBuilder.hpp"
#include "engine/render/ShaderLibrary.hpp"
#include "engine/render/UiBatcher.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

namespace {

using qftest::RenderFixture;

// Camera set-up, projection and drawing must share this size, or projected probes land on the
// wrong pixels. UI tests place items and read pixels in the same units, so a quad at x 20 starts
// at column 20.
constexpr glm::ivec2 kSize(180, 320);
// In bytes this is 51, 102, 153, 255. The channels all differ, so a picture with two of them
// swapped does not pass for the background.
const glm::vec4 kClear(0.20f, 0.40f, 0.60f, 1.0f);

// Within one step of 8 bits per channel of the colour.
bool Near(const uint8_t* px, glm::vec4 color, int tolerance = 1) {
    for (int c = 0; c < 4; ++c) {
        // Adding 0.5 before the cast rounds to the nearest byte: 0.16 gives 40.8 + 0.5, cut to 41,
        // so with the default tolerance 40 to 42 pass. Alpha is held to the same rule as the
        // colours.
        const int want = static_cast<int>(color[c] * 255.0f + 0.5f);
        if (std::abs(px[c] - want) > tolerance) {
            return false;
        }
    }
    return true;
}

// Goes through std::to_string because a uint8_t sent to a stream prints as a character, not as a
// number.
std::string Describe(const uint8_t* px) {
    return std::to_string(px[0]) + "," + std::to_string(px[1]) + "," + std::to_string(px[2]) + "," +
           std::to_string(px[3]);
}

// Holds the draw list a test fills. GoogleTest builds a new fixture object per test, so items and
// camera changes do not carry over from one test to the next.
class RendererTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        list.clearColor = kClear;
        // Project reads the camera back from the same list, so this must come before any
        // projection or draw. Tests may still change the camera afterwards, as the mirroring test
        // does with list.view.
        IsoCamera(list, {0, 0, 0}, 4.0f, kSize);
    }
    // Renders the list as it stands now, so a test can draw, change the list and draw again to
    // compare the two pictures.
    eng::RgbaImage Draw() { return GetRenderer().DrawToImage(list, kSize); }

    eng::DrawList list;
};

TEST_F(RendererTest, MeshLandsWhereTheCameraProjectsIt) {
    eng::MeshBuilder b;
    // The first two arguments are centre and size: centred at y 0.5 with height 1, the box spans y
    // 0 to 1 and stands on the ground plane.
    b.Box({0, 0.5f, 0}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1});
    const eng::Mesh box = b.Build();
    const glm::vec3 at(1.5f, 0.0f, -1.0f);
    // The list holds the mesh's address, so the mesh has to outlive the draws that use it.
    list.meshes.push_back({&box, glm::translate(glm::mat4(1.0f), at), glm::vec4(1.0f), 0, false});
    const eng::RgbaImage image = Draw();
    Keep(image, "mesh_projection");
    // An assertion rather than an expectation, because the probes below index the image by
    // positions worked out for kSize.
    ASSERT_EQ(image.width, kSize.x);
    ASSERT_EQ(image.height, kSize.y);

    const glm::vec2 top = Project(list, at + glm::vec3(0, 1.0f, 0), kSize);
    const glm::vec2 centre = Project(list, at + glm::vec3(0, 0.5f, 0), kSize);
    const uint8_t* onBox = image.Pixel(static_cast<int>(centre.x), static_cast<int>(centre.y));
    // Lighting scales the face colour, so the limits are wide. They still tell the box from the
    // background, whose red of 51 and green of 102 would fail both checks.
    EXPECT_GT(onBox[0], 100) << Describe(onBox);
    EXPECT_LT(onBox[1], 60) << Describe(onBox);
    // The top face looks at the sky and the sun: it is lighter than a side.
    const uint8_t* onTop = image.Pixel(static_cast<int>(top.x), static_cast<int>(top.y) + 2);
    // The probe moves off the projected centre, 4 pixels right and 12 down, to land on a side
    // face.
    const uint8_t* onSide =
        image.Pixel(static_cast<int>(centre.x) + 4, static_cast<int>(centre.y) + 12);
    EXPECT_GT(onTop[0], onSide[0]) << Describe(onTop) << " vs " << Describe(onSide);
    // Away from the box only the clear colour shows.
    const glm::vec2 away = Project(list, -at, kSize);
    // The probe is the box's position mirrored through the origin, (-1.5, 0, 1), where nothing
    // stands.
    EXPECT_TRUE(Near(image.Pixel(static_cast<int>(away.x), static_cast<int>(away.y)), kClear))
        << Describe(image.Pixel(static_cast<int>(away.x), static_cast<int>(away.y)));
}

// Mesh, particle and outlined text are all in the list, so each of these kinds has to repeat
// exactly. The comparison is byte for byte, with no tolerance.
TEST_F(RendererTest, SameListGivesTheSamePixels) {
    eng::MeshBuilder b;
    b.Cylinder({0, 0, 0}, 1.0f, 2.0f, 7, {1.0f, 0.55f, 0.1f, 1});
    const eng::Mesh mesh = b.Build();
    list.meshes.push_back({&mesh, glm::mat4(1.0f), glm::vec4(1.0f), 0, true});
    list.particles.push_back({{1, 2, 1}, 0.5f, 30.0f, {1, 1, 0, 0.8f}});
    auto& t = list.AddText();
    t.text = "Same";
    t.pos = {10, 10};
    t.size = {160, 40};
    t.fontSize = 30;
    t.outlineWidth = 2;
    const eng::RgbaImage first = Draw();
    const eng::RgbaImage second = Draw();
    // Two empty images would compare equal, so a draw that returned nothing has to fail here.
    ASSERT_FALSE(first.Empty());
    EXPECT_TRUE(first.rgba == second.rgba);
}

// Culling keeps the faces turned to the camera whether the view or the instance mirrors
// (the scene is left-handed, its camera's view flips z): the picture matches drawing both sides.
TEST_F(RendererTest, CulledMeshesLookTheSameUnderMirroringViewsAndInstances) {
    eng::MeshBuilder b;
    b.Box({0, 0.5f, 0}, {2, 1, 1.4f}, {0.2f, 0.7f, 0.3f, 1});
    b.Cone({0, 1.0f, 0}, 0.6f, 1.0f, 5, {0.9f, 0.9f, 0.2f, 1});
    eng::Mesh twoSided = b.Build();
    eng::Mesh culled = twoSided;
    // The two meshes have the same geometry and differ in this flag, so any difference between the
    // pictures comes from culling.
    culled.cullBackFaces = true;
    const glm::mat4 flipX = glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1));
    // The view is overwritten on each pass, so the mirrored ones are built from this copy.
    // Multiplying list.view itself would pile one mirror on another.
    const glm::mat4 view = list.view;
    for (bool viewMirror : {false, true}) {
        for (bool instanceMirror : {false, true}) {
            // One mirror reverses the winding of the triangles on screen, and two cancel out. The
            // four combinations therefore cover both windings, each reached in two ways.
            list.view = viewMirror ? flipX * view : view;
            const glm::mat4 world =
                instanceMirror ? glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)) : glm::mat4(1.0f);
            list.meshes = {{&twoSided, world, glm::vec4(1.0f), 0, false}};
            const eng::RgbaImage expected = Draw();
            list.meshes = {{&culled, world, glm::vec4(1.0f), 0, false}};
            const eng::RgbaImage actual = Draw();
            // Only silhouette samples may differ, where the hidden side's edges touched them.
            int differ = 0;
            int drawn = 0;
            for (int y = 0; y < kSize.y; ++y) {
                for (int x = 0; x < kSize.x; ++x) {
                    // Near expects colours from 0 to 1, so the expected bytes are divided by 255
                    // and Near turns them back: 200 / 255 becomes 200 again.
                    differ += !Near(actual.Pixel(x, y),
                                    glm::vec4(expected.Pixel(x, y)[0], expected.Pixel(x, y)[1],
                                              expected.Pixel(x, y)[2], expected.Pixel(x, y)[3]) /
                                        255.0f);
                    drawn += !Near(expected.Pixel(x, y), kClear);
                }
            }
            // Without this, two pictures with no mesh in them would agree and pass.
            EXPECT_GT(drawn, 1500);
            // Fewer than 2% of the drawn pixels may differ: with 1600 drawn the limit is 32, so 31
            // still pass.
            EXPECT_LT(differ, drawn / 50)
                << "view mirrored " << viewMirror << ", instance mirrored " << instanceMirror;
        }
    }
}

// The web and phones get OpenGL ES 3.0: the same shaders (only the version line differs) must
// build there and draw the same picture.
TEST_F(RendererTest, OpenGlEsDrawsThePictureTheDesktopContextDraws) {
    // The scene mixes a lit mesh that casts a shadow, a particle, a part-filled rounded panel and
    // outlined text, so that several shaders are compared and not just one.
    eng::MeshBuilder b;
    b.BevelledBox({0, 0.5f, 0}, {2, 1, 1}, 0.15f, {0.9f, 0.3f, 0.1f, 1});
    const eng::Mesh mesh = b.Build();
    list.meshes.push_back({&mesh, glm::mat4(1.0f), glm::vec4(1.0f), 0, true});
    list.particles.push_back({{1, 1.5f, 1}, 0.6f, 20.0f, {1, 1, 1, 0.7f}});
    auto& panel = list.AddQuad();
    panel.pos = {10, 10};
    panel.size = {160, 50};
    panel.shape = eng::UiShape::RoundedRect;
    panel.radius = 14;
    panel.color = {0.1f, 0.3f, 0.7f, 1};
    panel.fill = eng::UiFillMethod::Radial360;
    panel.fillAmount = 0.7f;
    auto& label = list.AddText();
    label.text = "Test 42";
    label.pos = {10, 10};
    label.size = {160, 50};
    label.fontSize = 30;
    label.align = eng::UiTextAlign::Center;
    label.outlineWidth = 2;
    // Drawn before the ES surface is made, while the shared desktop context is still the one in
    // use.
    const eng::RgbaImage desktop = Draw();

    std::string error;
    eng::RgbaImage es;
    {
        // The block ends the life of the ES renderer and then of its surface before the shared
        // context is restored. The picture is declared outside so that it survives for the
        // comparison.
        auto surface = CreateTestSurface(error, /*gles=*/true);
        if (!surface) {
            GTEST_SKIP() << "no OpenGL ES context: " << error;
        }
        // If a desktop context came back instead, the test would compare desktop drawing with
        // itself and prove nothing.
        ASSERT_TRUE(surface->IsGles());
        // Declared after the surface, so it is destroyed first, while the context that owns its GL
        // objects still exists.
        eng::Renderer renderer;
        ASSERT_TRUE(renderer.Init(eng::RendererOptions(), error)) << error;
        es = renderer.DrawToImage(list, kSize);
    }
    // The shared renderer belongs to the other context, and later tests draw with it.
    RestoreContext();
    // The loop indexes both pictures by the size of the ES one, so unequal sizes must stop the
    // test here.
    ASSERT_EQ(es.rgba.size(), desktop.rgba.size());
    int differ = 0;
    for (size_t i = 0; i < es.rgba.size(); ++i) {
        differ += std::abs(es.rgba[i] - desktop.rgba[i]) > 2;
    }
    // The image has 180 x 320 x 4 = 230400 channel values, so fewer than 1152 of them may be off
    // by more than 2.
    EXPECT_LT(differ, static_cast<int>(es.rgba.size() / 200))
        << "channels differing by more than 2";
}

TEST_F(RendererTest, ShadowCastersDarkenTheGroundUnderThem) {
    eng::MeshBuilder b;
    b.Box({0, -0.5f, 0}, {8, 1, 8}, {0.9f, 0.8f, 0.6f, 1});
    const eng::Mesh ground = b.Build();
    b.Box({0, 0.6f, 0}, {0.6f, 1.2f, 0.6f}, {0.2f, 0.4f, 0.9f, 1});
    const eng::Mesh figure = b.Build();
    list.meshes.push_back({&ground, glm::mat4(1.0f), glm::vec4(1.0f), 0, false});
    // Drawn before the figure joins the list. Camera, ground and light stay the same, so any
    // darkening in the second picture comes from the figure.
    const eng::RgbaImage bare = Draw();
    list.meshes.push_back({&figure, glm::translate(glm::mat4(1.0f), glm::vec3(-1.5f, 0, 1.5f)),
                           glm::vec4(1.0f), 0, true});
    const eng::RgbaImage shaded = Draw();
    Keep(shaded, "shadow");
    // On the ground just beside the figure, on the sides the camera sees.
    int darker = 0;
    // The figure is 0.6 wide, so its faces lie 0.3 from its centre. The first two probes are 0.06
    // beyond a face, and the third is at the foot of the corner between them.
    for (glm::vec3 p : {glm::vec3(-1.5f + 0.36f, 0, 1.5f), glm::vec3(-1.5f, 0, 1.5f + 0.36f),
                        glm::vec3(-1.5f + 0.3f, 0, 1.5f + 0.3f)}) {
        const glm::vec2 px = Project(list, p, kSize);
        const uint8_t* a = bare.Pixel(static_cast<int>(px.x), static_cast<int>(px.y));
        const uint8_t* c = shaded.Pixel(static_cast<int>(px.x), static_cast<int>(px.y));
        darker += c[0] + 10 < a[0];
    }
    // Two of the three are enough, which leaves room for one probe to stay lit or fall on the
    // figure's edge.
    EXPECT_GE(darker, 2);
}

TEST_F(RendererTest, SeeThroughMeshBlendsOverTheBackground) {
    eng::MeshBuilder b;
    b.Box({0, 0, 0}, {2, 2, 2}, {1, 1, 1, 1});
    const eng::Mesh box = b.Build();
    // The mesh's own colour is opaque white. The 0.5 in the instance's colour is what makes it
    // see-through.
    list.meshes.push_back({&box, glm::mat4(1.0f), {1, 1, 1, 0.5f}, 0, false});
    const eng::RgbaImage image = Draw();
    const glm::vec2 c = Project(list, {0, 0, 0}, kSize);
    const uint8_t* px = image.Pixel(static_cast<int>(c.x), static_cast<int>(c.y));
    // Half way between the lit white face and the blue background.
    EXPECT_GT(px[0], kClear.r * 255 + 20) << Describe(px);
    // The lower bound of 71 (51 + 20) shows that the box was drawn, and this upper one that the
    // background comes through it.
    EXPECT_LT(px[0], 250) << Describe(px);
    // The picture must stay opaque. Blending alpha with the same factors as the colour would give
    // 0.5 x 0.5 + 1 x 0.5 = 0.75, or 191.
    EXPECT_EQ(px[3], 255);
}

TEST_F(RendererTest, WhiteTextWithDarkOutlineHasContrastInsideItsRect) {
    auto& t = list.AddText();
    t.text = "12.5K";
    t.pos = {20, 100};
    t.size = {140, 60};
    t.fontSize = 44;
    t.align = eng::UiTextAlign::Center;
    t.color = {1, 1, 1, 1};
    t.outlineWidth = 3;
    t.outlineColor = {0.05f, 0.05f, 0.1f, 1};
    const eng::RgbaImage image = Draw();
    Keep(image, "text_contrast");
    int white = 0;
    int dark = 0;
    // Walks exactly the label's rectangle, x 20 to 159 and y 100 to 159, which is 8400 pixels.
    for (int y = 100; y < 160; ++y) {
        for (int x = 20; x < 160; ++x) {
            const uint8_t* px = image.Pixel(x, y);
            white += px[0] > 240 && px[1] > 240 && px[2] > 240;
            // The background's red of 51 is above the limit of 40, so bare background is not
            // counted as outline.
            dark += px[0] < 40 && px[1] < 40 && px[2] < 50;
        }
    }
    EXPECT_GT(white, 150);
    EXPECT_GT(dark, 150);
    // Nothing leaks far outside the label.
    for (int y : {60, 200}) {
        // Rows 60 and 200 lie 40 pixels above and below the label. Sampling every seventh column
        // is enough to notice stray glyphs or outline.
        for (int x = 0; x < kSize.x; x += 7) {
            ASSERT_TRUE(Near(image.Pixel(x, y), kClear))
                << x << "," << y << ": " << Describe(image.Pixel(x, y));
        }
    }
}

// Which of two probe points a filled panel covers, for each fill method.
struct FillCase {
    // Becomes part of the test's name, so it must be unique in the list and hold nothing but
    // letters, digits and underscores.
    const char* name;
    eng::UiFillMethod method;
    // The meaning depends on the method: 0 is left for horizontal and bottom for vertical and
    // radial, 1 is right for horizontal and top for vertical, and 2 is top for radial.
    int origin;
    float amount;
    glm::vec2 covered;  // 0..1 across the panel, y down
    glm::vec2 uncovered;
};

// Joins the renderer fixture with a parameter, so the test body runs once per FillCase with a
// fresh list.
class FillTest : public RendererTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, CutsThePanelAtItsAmount) {
    const FillCase& c = GetParam();
    auto& q = list.AddQuad();
    q.pos = {40, 80};
    q.size = {100, 100};
    q.color = {1, 0.9f, 0.1f, 1};
    q.fill = c.method;
    q.fillOrigin = c.origin;
    q.fillAmount = c.amount;
    const eng::RgbaImage image = Draw();
    auto at = [&](glm::vec2 f) {
        // Turns a fraction of the panel into a pixel: (0.25, 0.5) becomes (40 + 25, 80 + 50) =
        // (65, 130).
        return image.Pixel(40 + static_cast<int>(f.x * 100), 80 + static_cast<int>(f.y * 100));
    };
    EXPECT_TRUE(Near(at(c.covered), q.color)) << Describe(at(c.covered));
    EXPECT_TRUE(Near(at(c.uncovered), kClear)) << Describe(at(c.uncovered));
}

// The probes keep clear of the cut. Three quarters clockwise from the top, for example, leave just
// the upper left quarter open, which holds (0.2, 0.3), while (0.8, 0.8) lies in the filled part.
INSTANTIATE_TEST_SUITE_P(
    Methods, FillTest,
    ::testing::Values(
        FillCase{"LeftHalf", eng::UiFillMethod::Horizontal, 0, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        FillCase{
            "RightQuarter", eng::UiFillMethod::Horizontal, 1, 0.25f, {0.9f, 0.5f}, {0.6f, 0.5f}},
        FillCase{"BottomThird", eng::UiFillMethod::Vertical, 0, 0.33f, {0.5f, 0.9f}, {0.5f, 0.5f}},
        FillCase{"TopHalf", eng::UiFillMethod::Vertical, 1, 0.5f, {0.5f, 0.2f}, {0.5f, 0.8f}},
        // Clockwise from the bottom: a quarter reaches round to the left side.
        FillCase{"RadialQuarterFromBottom",
                 eng::UiFillMethod::Radial360,
                 0,
                 0.25f,
                 {0.2f, 0.7f},
                 {0.8f, 0.7f}},
        FillCase{"RadialThreeQuartersFromTop",
                 eng::UiFillMethod::Radial360,
                 2,
                 0.75f,
                 {0.8f, 0.8f},
                 {0.2f, 0.3f}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST_F(RendererTest, RoundedPanelShowsOutlineAndCutsCornersAndClips) {
    const glm::vec4 green(0.1f, 0.6f, 0.2f, 1);
    const glm::vec4 white(1, 1, 1, 1);
    const glm::vec4 red(1, 0, 0, 1);
    auto& q = list.AddQuad();
    q.pos = {20, 40};
    q.size = {140, 80};
    q.shape = eng::UiShape::RoundedRect;
    // The corner's arc is centred at (44, 64). Pixel (21, 41) is about 32 away from that, beyond
    // the radius of 24, so the background must show there although the pixel is inside the quad's
    // rectangle.
    q.radius = 24;
    q.color = green;
    // The outline takes its width from inside the panel: the probe at y 41 is one pixel below the
    // top edge at 40 and must be white, not green.
    q.outlineWidth = 4;
    q.outlineColor = white;
    auto& clipped = list.AddQuad();
    clipped.pos = {20, 200};
    clipped.size = {140, 60};
    clipped.color = red;
    clipped.clipMin = {0, 0};
    // The quad runs from x 20 to 160 but is cut at 90, so the probe at 60 shows red and the one at
    // 120 the background.
    clipped.clipMax = {90, 1000};
    const eng::RgbaImage image = Draw();
    Keep(image, "panels");
    EXPECT_TRUE(Near(image.Pixel(90, 80), green)) << Describe(image.Pixel(90, 80));
    EXPECT_TRUE(Near(image.Pixel(90, 41), white)) << Describe(image.Pixel(90, 41));
    EXPECT_TRUE(Near(image.Pixel(21, 41), kClear)) << Describe(image.Pixel(21, 41));  // cut corner
    EXPECT_TRUE(Near(image.Pixel(60, 230), red));
    EXPECT_TRUE(Near(image.Pixel(120, 230), kClear)) << Describe(image.Pixel(120, 230));
}

TEST_F(RendererTest, LaterItemsOfALayerDrawOverEarlierOnesAndHigherLayersOverBoth) {
    const glm::vec4 blue(0, 0, 1, 1);
    const glm::vec4 red(1, 0, 0, 1);
    const glm::vec4 green(0, 1, 0, 1);
    auto add = [&](int layer, glm::vec2 pos, float size, glm::vec4 color) {
        auto& q = list.AddQuad(layer);
        q.pos = pos;
        q.size = {size, size};
        q.color = color;
    };
    // Blue is added first but on the higher layer, so adding order alone would bury it. All three
    // squares overlap at (85, 85), red and green at (100, 100), and (45, 45) is red alone.
    add(1, {50, 50}, 40, blue);
    add(0, {40, 40}, 80, red);
    add(0, {80, 80}, 60, green);
    const eng::RgbaImage image = Draw();
    EXPECT_TRUE(Near(image.Pixel(45, 45), red));
    EXPECT_TRUE(Near(image.Pixel(100, 100), green));
    EXPECT_TRUE(Near(image.Pixel(85, 85), blue));
}

// Quads and glyphs that reach no pixel of the screen or of their clip box are left out of the
// stream (a hidden offer waits beside the screen); one that reaches a single pixel row stays.
TEST_F(RendererTest, UiQuadsThatReachNoVisiblePixelAreLeftOut) {
    struct Case {
        glm::vec2 pos;
        glm::vec2 size;
        glm::vec2 clipMin;
        glm::vec2 clipMax;
        bool text;
        bool kept;
    };
    // Clip boxes of -1e9 to 1e9 stand for no clipping. The first quad ends at -131 + 117 = -14,
    // well off the screen. The third ends at exactly 0, where its soft edge can still touch the
    // first column, so it must be kept.
    const Case cases[] = {
        {{-131, 20}, {117, 117}, {-1e9f, -1e9f}, {1e9f, 1e9f}, false, false},  // left of it
        {{20, 330}, {60, 60}, {-1e9f, -1e9f}, {1e9f, 1e9f}, false, false},     // below it
        {{-60, 20}, {60, 60}, {-1e9f, -1e9f}, {1e9f, 1e9f}, false, true},      // its edge fringe
        {{20, 20}, {60, 60}, {0, 0}, {100, 30}, false, true},                  // partly clipped
        {{20, 20}, {60, 60}, {0, 100}, {100, 200}, false, false},              // clipped away
        {{20, 20}, {140, 60}, {-1e9f, -1e9f}, {1e9f, 1e9f}, true, true},
        {{20, 20}, {140, 60}, {200, 0}, {300, 300}, true, false},  // text outside its clip
        {{-400, 20}, {140, 60}, {-1e9f, -1e9f}, {1e9f, 1e9f}, true, false},
    };
    // One batcher serves all the cases, so a Build that left the previous case's quads behind
    // would fail as soon as a dropped item follows a kept one.
    eng::UiBatcher batcher(GetRenderer().Fonts());
    for (const Case& c : cases) {
        list.Clear();
        if (c.text) {
            auto& t = list.AddText();
            t.text = "88";
            t.pos = c.pos;
            t.size = c.size;
            t.fontSize = 44;
            t.clipMin = c.clipMin;
            t.clipMax = c.clipMax;
        } else {
            auto& q = list.AddQuad();
            q.pos = c.pos;
            q.size = c.size;
            q.clipMin = c.clipMin;
            q.clipMax = c.clipMax;
        }
        // The screen is 320 x 320 here, which is what puts the quad at y 330 below it.
        batcher.Build(list, {320.0f, 320.0f});
        EXPECT_EQ(!batcher.vertices.empty(), c.kept) << c.pos.x << "," << c.pos.y;
        // The runs must agree with the vertices: an item that was left out may not leave an empty
        // run behind.
        EXPECT_EQ(!batcher.runs.empty(), c.kept);
    }
}

// The UI is drawn in runs, each by the shader variant its quads need: the runs cover every quad
// once and in order, each with the features of all its quads, and a later item still draws
// over an earlier one of another run.
TEST_F(RendererTest, UiRunsCoverEveryQuadInOrderWithItsFeatures) {
    const glm::vec4 red(1, 0, 0, 1);
    const glm::vec4 green(0, 1, 0, 1);
    // The reference return type is needed. Without it the lambda would return a copy, and the
    // outline and fill set on the result would not reach the list.
    auto panel = [&](glm::vec2 pos, glm::vec2 size, glm::vec4 color) -> eng::UiQuad& {
        auto& q = list.AddQuad();
        q.pos = pos;
        q.size = size;
        q.color = color;
        return q;
    };
    panel({10, 10}, {160, 120}, red).outlineWidth = 2;
    auto& t = list.AddText();
    t.text = "88";
    t.pos = {20, 20};
    t.size = {140, 60};
    t.fontSize = 44;
    t.color = {1, 1, 1, 1};
    t.outlineWidth = 3;
    eng::UiQuad& ring = panel({20, 150}, {120, 120}, red);
    ring.shape = eng::UiShape::Circle;
    ring.fill = eng::UiFillMethod::Radial360;
    ring.fillAmount = 0.6f;
    panel({40, 30}, {100, 40}, green);  // over the text

    eng::UiBatcher batcher(GetRenderer().Fonts());
    batcher.Build(list, {320.0f, 320.0f});
    // With a single run the checks on order and coverage below would hold trivially.
    ASSERT_GT(batcher.runs.size(), 1u);
    uint32_t next = 0;
    for (const eng::UiRun& run : batcher.runs) {
        // Starting exactly where the last run ended rules out both gaps and overlaps between runs.
        ASSERT_EQ(run.firstQuad, next);
        ASSERT_GT(run.quads, 0u);
        next += run.quads;
        for (uint32_t q = run.firstQuad; q < next; ++q) {
            // A quad has four vertices in a row, so quad 3 starts at vertex 12. Its first vertex
            // is taken to speak for all four.
            const eng::UiVertex& v = batcher.vertices[q * 4];
            const unsigned kind = v.fill.x == 2.0f   ? eng::ShaderLibrary::kUiGlyph
                                  : v.fill.x == 1.0f ? eng::ShaderLibrary::kUiCircle
                                                     : eng::ShaderLibrary::kUiShape;
            EXPECT_NE(run.features & kind, 0u) << q;
            // The check goes one way: a feature that a quad uses must be in its run, but a run may
            // carry features that some of its quads do not use.
            if (v.fill.y != 0.0f) {
                EXPECT_NE(run.features & eng::ShaderLibrary::kUiFill, 0u) << q;
            }
            if (v.shape.w > 0.0f) {
                EXPECT_NE(run.features & eng::ShaderLibrary::kUiOutline, 0u) << q;
            }
        }
    }
    // The loop cannot notice quads left over after the last run, so the total is compared here.
    EXPECT_EQ(next, batcher.vertices.size() / 4);

    const eng::RgbaImage image = Draw();
    Keep(image, "ui_runs");
    EXPECT_TRUE(Near(image.Pixel(90, 50), green)) << Describe(image.Pixel(90, 50));
    EXPECT_TRUE(Near(image.Pixel(90, 110), red)) << Describe(image.Pixel(90, 110));
    // Clockwise from the bottom: the left side is filled, the right one cut.
    EXPECT_TRUE(Near(image.Pixel(40, 215), red)) << Describe(image.Pixel(40, 215));
    // The circle's centre is (80, 210), and 0.6 of a turn is 216 degrees clockwise from the
    // bottom. The left probe lies at about 83 degrees and is filled, while this one, at about 277,
    // is cut.
    EXPECT_TRUE(Near(image.Pixel(120, 215), kClear)) << Describe(image.Pixel(120, 215));
}

// The window's frames take a shorter road than screenshots (the world resolved straight into the
// window, or drawn there when not multisampled; no samples at all without a world), yet show
// the same pixels. The shared test surface's window is 64 x 64.
TEST_F(RendererTest, WindowFramesShowWhatScreenshotsShow) {
    constexpr glm::ivec2 kWindow(64, 64);
    eng::MeshBuilder b;
    b.BevelledBox({0, 0.5f, 0}, {2, 1, 1}, 0.15f, {0.9f, 0.3f, 0.1f, 1});
    const eng::Mesh mesh = b.Build();
    eng::DrawList world;
    world.clearColor = kClear;
    IsoCamera(world, {0, 0, 0}, 2.0f, kWindow);
    world.meshes.push_back({&mesh, glm::mat4(1.0f), glm::vec4(1.0f), 0, true});
    world.particles.push_back({{0.5f, 1.2f, 0.5f}, 0.4f, 20.0f, {1, 1, 1, 0.7f}});
    auto& panel = world.AddQuad();
    // Fractional edges give partly covered pixels, so both paths must also agree on how these are
    // blended.
    panel.pos = {4.3f, 40.6f};
    panel.size = {50.5f, 18.2f};
    panel.shape = eng::UiShape::RoundedRect;
    panel.radius = 6;
    panel.color = {0.1f, 0.3f, 0.7f, 0.8f};
    auto& label = world.AddText();
    label.text = "42";
    label.pos = {4, 40};
    label.size = {50, 20};
    label.fontSize = 16;
    label.outlineWidth = 1;
    // Copies the camera, clear colour and UI, then drops the meshes and particles, which leaves a
    // frame without a world.
    eng::DrawList uiOnly = world;
    uiOnly.meshes.clear();
    uiOnly.particles.clear();

    auto readWindow = [&] {
        eng::RgbaImage image;
        image.width = kWindow.x;
        image.height = kWindow.y;
        image.rgba.resize(static_cast<size_t>(kWindow.x * kWindow.y * 4));
        std::vector<uint8_t> bottomUp(image.rgba.size());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // Keeps the rows tightly packed in the buffer whatever the width, as the row arithmetic
        // below assumes.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWindow.x, kWindow.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        const size_t row = static_cast<size_t>(kWindow.x) * 4;
        for (int y = 0; y < kWindow.y; ++y) {
            // OpenGL returns the bottom row first while the screenshot starts at the top, so row 0
            // is copied from row 63.
            std::memcpy(&image.rgba[static_cast<size_t>(y) * row],
                        &bottomUp[static_cast<size_t>(kWindow.y - 1 - y) * row], row);
        }
        return image;
    };
    auto expectSame = [&](const char* name, eng::Renderer& renderer, const eng::DrawList& l) {
        const eng::RgbaImage shot = renderer.DrawToImage(l, kWindow);
        // The window is read straight after this draw, because a buffer swap would leave the
        // contents of the back buffer undefined.
        renderer.Draw(l, kWindow);
        const eng::RgbaImage shown = readWindow();
        ASSERT_EQ(shot.rgba.size(), shown.rgba.size()) << name;
        int differ = 0;
        for (size_t i = 0; i < shot.rgba.size(); ++i) {
            differ += std::abs(shot.rgba[i] - shown.rgba[i]) > 1;
        }
        EXPECT_EQ(differ, 0) << name;
        // Two equally blank frames would match, so one pixel inside the panel has to differ from
        // the clear colour.
        EXPECT_FALSE(Near(shown.Pixel(30, 50), kClear)) << name << ": the panel is missing";
    };
    // Each antialiasing, and a world drawn at a smaller size and scaled up under a full-size UI.
    const std::pair<const char*, eng::Antialiasing> modes[] = {
        {"multisampled world", eng::Antialiasing::Multisample},
        {"smoothed world", eng::Antialiasing::Smooth},
        {"world without antialiasing", eng::Antialiasing::None},
    };
    std::string error;
    for (const auto& [name, mode] : modes) {
        eng::RendererOptions options;
        options.antialiasing = mode;
        eng::Renderer renderer;
        ASSERT_TRUE(renderer.Init(options, error)) << error;
        // If the renderer had settled for another mode, the comparison would pass under the wrong
        // name.
        EXPECT_EQ(renderer.AntialiasingInUse(), mode);
        expectSame(name, renderer, world);
        renderer.SetWorldScale(0.5f);
        expectSame(name, renderer, world);
        // Half of 64 x 64 is 32 x 32. This proves that the second comparison really drew a smaller
        // world.
        EXPECT_EQ(renderer.Stats().worldSize, kWindow / 2) << name;
    }
    expectSame("UI alone", GetRenderer(), uiOnly);

    // OpenGL ES resolves the samples through a target of its own.
    auto es = CreateTestSurface(error, /*gles=*/true);
    // Without an ES context this last part is left out, and the desktop results above still count.
    if (es) {
        eng::Renderer renderer;
        ASSERT_TRUE(renderer.Init(eng::RendererOptions(), error)) << error;
        expectSame("multisampled world on OpenGL ES", renderer, world);
    }
    RestoreContext();
}

// Smoothing softens the stair steps of the world's edges and leaves flat faces and the UI as
// they are.
TEST_F(RendererTest, SmoothingSoftensEdgesOnlyAndKeepsTheUiSharp) {
    eng::MeshBuilder b;
    b.Box({0, 0.5f, 0}, {2, 1, 1.4f}, {0.9f, 0.2f, 0.1f, 1});
    const eng::Mesh box = b.Build();
    list.meshes.push_back({&box, glm::mat4(1.0f), glm::vec4(1.0f), 0, false});
    auto& panel = list.AddQuad();
    panel.pos = {10, 10};
    panel.size = {60, 30};
    panel.color = {0.1f, 0.8f, 0.2f, 1};
    std::string error;
    auto draw = [&](eng::Antialiasing mode) {
        eng::RendererOptions options;
        options.antialiasing = mode;
        eng::Renderer renderer;
        // An expectation, because GoogleTest's fatal assertions return without a value and this
        // lambda has to return an image.
        EXPECT_TRUE(renderer.Init(options, error)) << error;
        return renderer.DrawToImage(list, kSize);
    };
    const eng::RgbaImage hard = draw(eng::Antialiasing::None);
    const eng::RgbaImage smooth = draw(eng::Antialiasing::Smooth);
    int softened = 0;
    int kept = 0;
    for (int y = 0; y < kSize.y; ++y) {
        for (int x = 0; x < kSize.x; ++x) {
            // Compares red, green and blue and leaves alpha out.
            const bool same = std::memcmp(hard.Pixel(x, y), smooth.Pixel(x, y), 3) == 0;
            softened += !same;
            kept += same;
        }
    }
    EXPECT_GT(softened, 50);
    // At least nine tenths of the picture, more than 51840 of 57600 pixels, must be untouched, so
    // a general blur fails even though it softens the edges.
    EXPECT_GT(kept, kSize.x * kSize.y * 9 / 10);
    const glm::vec2 centre = Project(list, {0, 0.5f, 0}, kSize);
    EXPECT_EQ(std::memcmp(hard.Pixel(static_cast<int>(centre.x), static_cast<int>(centre.y)),
                          smooth.Pixel(static_cast<int>(centre.x), static_cast<int>(centre.y)), 4),
              0);
    // Row 11 is the panel's second row, and the range takes in both of its end columns, where a
    // filter run over the UI would show.
    for (int x = 10; x < 70; ++x) {
        EXPECT_EQ(std::memcmp(hard.Pixel(x, 11), smooth.Pixel(x, 11), 4), 0) << x;
    }
}

// A menu bar as wide as the screen hides the world under it, so no world is drawn there: the
// rows above it show exactly what they show under a bar that lets a trace of the world through.
TEST_F(RendererTest, AnOpaqueBarAcrossTheScreenHidesTheWorldWithoutChangingTheRest) {
    eng::MeshBuilder b;
    // Ground under the whole view, with a box standing on it across the bar's edge.
    b.Box({0, -0.5f, 0}, {30, 1, 30}, {0.4f, 0.7f, 0.3f, 1});
    b.Box({0, 0.5f, 0}, {2.5f, 1, 3}, {0.9f, 0.2f, 0.1f, 1});
    const eng::Mesh box = b.Build();
    list.meshes.push_back({&box, glm::mat4(1.0f), glm::vec4(1.0f), 0, false});
    // Row 230 of 320 is the first row of the bar.
    constexpr int kBarTop = kSize.y - 90;
    const glm::vec4 barColor(0.16f, 0.36f, 0.78f, 1.0f);
    auto& bar = list.AddQuad();
    bar.pos = {0, static_cast<float>(kBarTop)};
    bar.size = {static_cast<float>(kSize.x), 90};
    bar.color = barColor;
    bar.outlineWidth = 4;
    bar.outlineColor = {0.09f, 0.13f, 0.24f, 1};
    std::string error;
    for (eng::Antialiasing mode :
         {eng::Antialiasing::Smooth, eng::Antialiasing::None, eng::Antialiasing::Multisample}) {
        eng::RendererOptions options;
        options.antialiasing = mode;
        eng::Renderer renderer;
        ASSERT_TRUE(renderer.Init(options, error)) << error;
        // The bar is the only quad, so index 0 is the bar. Its alpha alone changes between the two
        // draws.
        list.uiQuads[0].color.a = 1.0f;
        const eng::RgbaImage covered = renderer.DrawToImage(list, kSize);
        EXPECT_EQ(renderer.Stats().hiddenRows, 90) << static_cast<int>(mode);
        // Just below opaque, so the world can no longer be skipped behind the bar and the count of
        // hidden rows must drop to 0. This picture is the reference for the rows above.
        list.uiQuads[0].color.a = 0.998f;
        const eng::RgbaImage seeThrough = renderer.DrawToImage(list, kSize);
        EXPECT_EQ(renderer.Stats().hiddenRows, 0);
        // Rows are stored from the top, so everything above the bar is the first 230 x 180 x 4 =
        // 165600 bytes, compared in one piece without tolerance.
        const size_t above = static_cast<size_t>(kBarTop) * kSize.x * 4;
        EXPECT_EQ(std::memcmp(covered.rgba.data(), seeThrough.rgba.data(), above), 0)
            << static_cast<int>(mode);
        // The probe is 45 rows into the bar, well inside its outline of 4.
        EXPECT_TRUE(Near(covered.Pixel(kSize.x / 2, kBarTop + 45), barColor))
            << Describe(covered.Pixel(kSize.x / 2, kBarTop + 45));
    }
}

// IsSoftware is static and works on a name alone, so this test needs neither the fixture nor a GL
// context.
TEST(RendererChoiceTest, SoftwareRenderersAreKnownByName) {
    // Two of the names begin with ANGLE but give different answers: what counts is the driver
    // named further inside, not the layer in front of it.
    const std::pair<const char*, bool> names[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader "
         "driver)",
         true},
        {"Software Rasterizer", true},
        {"Mali-G78", false},
        {"ANGLE (Intel, Intel(R) UHD Graphics 620, OpenGL 4.6)", false},
        {"", false},
    };
    for (const auto& [name, software] : names) {
        EXPECT_EQ(eng::Renderer::IsSoftware(name), software) << name;
    }
}

}  // namespace
