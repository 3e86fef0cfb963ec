/*
 * Starts one offscreen GL surface and renderer per test suite and hands them to the tests through
 * static members. SetUpTestSuite makes the surface, then the renderer, and draws one throwaway
 * frame; SetUp then runs before a test body and decides whether it skips, fails or runs. The
 * helpers place a camera, map world points to pixels with that same camera, set up a game engine
 * with fixed inputs and save pictures on request.
 */
#include "RenderFixture.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/FixedClock.hpp"
#include "engine/physics/Interaction.hpp"
#include "engine/render/PngWriter.hpp"
#include "engine/store/KeyValueStore.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>

#if defined(__has_include)
#if __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define QF_HAVE_LSAN_INTERFACE 1
#endif
#endif

namespace qftest {

std::unique_ptr<eng::RenderSurface> RenderFixture::surface;
std::unique_ptr<eng::Renderer> RenderFixture::renderer;
std::string RenderFixture::skipReason;

std::unique_ptr<eng::RenderSurface> RenderFixture::CreateTestSurface(std::string& error,
                                                                     bool gles) {
    // The final 1 replaces a value already in the environment. It has to be set before the surface
    // is created, since SDL reads the variable when its video part starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    eng::SurfaceOptions options;
    options.headless = true;
    options.width = 64;
    options.height = 64;
    options.forceGles = gles;
#if defined(QF_HAVE_LSAN_INTERFACE) && defined(__SANITIZE_ADDRESS__)
    // See SetUpTestSuite: Mesa's own blocks of a context's start-up are not ours to report.
    __lsan::ScopedDisabler driverStartUp;
#endif
    return eng::RenderSurface::Create(options, error);
}

void RenderFixture::RestoreContext() {
    if (surface) {
        surface->MakeCurrent();
    }
}

void RenderFixture::SetUpTestSuite() {
#if defined(QF_HAVE_LSAN_INTERFACE) && defined(__SANITIZE_ADDRESS__)
    // Mesa keeps a few small blocks for the life of the process when EGL starts and when its
    // software rasteriser draws for the first time (a bare SDL program does the same); those are
    // not ours to report, so start-up and a first frame run with leak tracking off.
    __lsan::ScopedDisabler driverStartUp;
#endif
    std::string error;
    surface = CreateTestSurface(error);
    if (!surface) {
        skipReason = "no OpenGL context: " + error;
        return;
    }
    renderer = std::make_unique<eng::Renderer>();
    if (!renderer->Init(eng::RendererOptions(), error)) {
        // A context without a working renderer is a fault, not a reason to skip.
        ADD_FAILURE() << error;
        // With the surface kept but the renderer empty, SetUp gets past its skip and fails at its
        // assertion, so a broken renderer cannot pass as a missing context.
        renderer.reset();
        return;
    }
    eng::Mesh triangle;
    triangle.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    triangle.normals.assign(3, {0, 0, 1});
    triangle.colors.assign(3, {1, 1, 1, 1});
    triangle.indices = {0, 1, 2};
    eng::DrawList warmUp;
    warmUp.meshes.push_back({&triangle, glm::mat4(1.0f), glm::vec4(1.0f), 0, true});
    warmUp.particles.push_back({{0, 0, 0}, 0.5f, 0.0f, {1, 1, 1, 1}});
    warmUp.AddQuad().size = {8, 8};
    renderer->DrawToImage(warmUp, {16, 16});
}

void RenderFixture::TearDownTestSuite() {
    // The renderer goes first, while the context its GL objects belong to still exists.
    renderer.reset();
    surface.reset();
}

void RenderFixture::SetUp() {
    if (!surface) {
        GTEST_SKIP() << skipReason;
    }
    // An earlier test may have left a second surface current, so the shared one is claimed again
    // before the body runs.
    surface->MakeCurrent();
    ASSERT_TRUE(renderer) << "renderer failed to start";
}

void RenderFixture::IsoCamera(eng::DrawList& list, glm::vec3 target, float halfHeight,
                              glm::ivec2 size) {
    // The eye stands 60 units from the target, well inside the 0.1 to 200 depth range. The
    // projection is orthographic, so this distance does not change the size of things in the
    // picture.
    const glm::vec3 eye = target + glm::normalize(glm::vec3(1.0f, 1.15f, 1.0f)) * 60.0f;
    list.view = glm::lookAt(eye, target, glm::vec3(0, 1, 0));
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    list.projection = glm::ortho(-halfHeight * aspect, halfHeight * aspect, -halfHeight, halfHeight,
                                 0.1f, 200.0f);
}

glm::vec2 RenderFixture::Project(const eng::DrawList& list, glm::vec3 world, glm::ivec2 size) {
    const glm::vec4 clip = list.projection * list.view * glm::vec4(world, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Clip space has y up and the picture has y down, hence the flipped sign. For 180 x 320, the
    // camera's target at (0, 0) lands on (90, 160), and y = 1 lands on row 0.
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(size.x),
            (0.5f - ndc.y * 0.5f) * static_cast<float>(size.y)};
}

void RenderFixture::PrepareGameEngine(eng::Engine& engine, eng::KeyValueStore& store,
                                      eng::FixedClock& clock, glm::ivec2 size) {
    engine.log.Capture(true, false);
    engine.store = &store;
    engine.clock = &clock;
    engine.random.Seed(7);
    engine.screen.width = size.x;
    engine.screen.height = size.y;
    eng::InstallInteraction(engine);
}

void RenderFixture::Keep(const eng::RgbaImage& image, const std::string& name) {
    const char* dir = std::getenv("QF_RENDER_OUT");
    if (dir == nullptr || *dir == '\0') {
        return;
    }
    std::string error;
    EXPECT_TRUE(eng::PngWriter::Write(std::string(dir) + "/" + name + ".png", image, error))
        << error;
}

}  // namespace qftest
