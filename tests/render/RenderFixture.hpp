#pragma once
#include "engine/gfx/DrawList.hpp"
#include "engine/gfx/RgbaImage.hpp"
#include "engine/render/RenderSurface.hpp"
#include "engine/render/Renderer.hpp"

#include <gtest/gtest.h>
#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace eng {
class Engine;
class FixedClock;
class KeyValueStore;
}  // namespace eng

namespace qftest {

// An offscreen GL surface and renderer shared by the render tests of one suite; the tests
// skip when no GL context can be made at all.
class RenderFixture : public ::testing::Test {
public:
    // A hidden offscreen surface (SDL's offscreen driver, Mesa's software EGL); null with the
    // reason when no GL context can be made.
    // With `gles` the surface asks for OpenGL ES 3.0 straight away. A second surface becomes the
    // current context until RestoreContext.
    static std::unique_ptr<eng::RenderSurface> CreateTestSurface(std::string& error,
                                                                 bool gles = false);
    // Makes the shared surface's context current again.
    static void RestoreContext();

protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // An isometric orthographic camera looking at `target`, `halfHeight` world units up and down.
    static void IsoCamera(eng::DrawList& list, glm::vec3 target, float halfHeight, glm::ivec2 size);
    // Where a world point lands in the picture (pixels, y down).
    static glm::vec2 Project(const eng::DrawList& list, glm::vec3 world, glm::ivec2 size);
    // A game engine as the screen tests draw it: quiet log, `store` and `clock`, the generator
    // seeded 7, a screen of `size` and the tap handlers.
    static void PrepareGameEngine(eng::Engine& engine, eng::KeyValueStore& store,
                                  eng::FixedClock& clock, glm::ivec2 size);
    // Writes the picture next to the test binary when QF_RENDER_OUT names a folder.
    static void Keep(const eng::RgbaImage& image, const std::string& name);

    static eng::Renderer& GetRenderer() { return *renderer; }
    static eng::RenderSurface& GetSurface() { return *surface; }

private:
    static std::unique_ptr<eng::RenderSurface> surface;
    static std::unique_ptr<eng::Renderer> renderer;
    static std::string skipReason;
};

}  // namespace qftest
