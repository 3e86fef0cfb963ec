// Drawing cost of a busy yard frame: 500 meshes (workers in parts, hull pieces, cranes, trucks,
// scenery) and 300 UI quads with 40 labels. BM_SceneToBatches is the CPU side the renderer
// needs each frame without any GL (scene walk into the draw list, mesh instancing runs, the UI
// vertex stream with text laid out): goal under 1 ms. BM_WholeFrame540x960 draws the same frame
// on whatever GL the machine has (Mesa's software rasteriser headless), BM_Screenshot540x960
// adds the read-back a screenshot does; BM_YardFrame540x960 draws the game's own first yard
// with its HUD. BM_FontAtlasLoad is the atlas baking at start. Beside the wall time, cpu_ms is
// the processor time of the whole process a frame, the software rasteriser's threads included,
// which a busy machine disturbs far less than the wall time.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/models/BuildingModel.hpp"
#include "content/models/CraneModel.hpp"
#include "content/models/FigureModel.hpp"
#include "content/models/HullModel.hpp"
#include "content/models/ModelShapes.hpp"
#include "content/models/QuayModel.hpp"
#include "content/models/TruckModel.hpp"
#include "content/models/WaterModel.hpp"
#include "content/scenes/RegisterScenes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/FixedClock.hpp"
#include "engine/gfx/SceneDrawer.hpp"
#include "engine/physics/Interaction.hpp"
#include "engine/render/FontAtlas.hpp"
#include "engine/render/RenderSurface.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/UiBatcher.hpp"
#include "engine/render/WorldBatcher.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/MemoryBackend.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace {

constexpr int kMeshes = 500;
constexpr int kQuads = 300;
constexpr int kLabels = 40;

// A yard of exactly kMeshes drawn meshes and a HUD of kQuads images and kLabels texts.
void BuildYard(eng::Engine& engine) {
    engine.screen.width = 540;
    engine.screen.height = 960;
    eng::GameObject* cam = engine.CreateGameObject("Camera");
    cam->tag = "MainCamera";
    cam->transform.localPosition = {24.0f, 28.0f, 24.0f};
    cam->transform.LookAt({0.0f, 0.0f, 0.0f});
    cam->AddComponent<eng::Camera>()->orthographicSize = 16.0f;

    int meshes = 0;
    qf::ModelShapes::Show(engine.CreateGameObject("Water"), qf::WaterModel::Mesh({90, 90}, 3.0f));
    eng::GameObject* quay = engine.CreateGameObject("Quay");
    quay->transform.localPosition = {0.0f, 0.0f, -8.0f};
    qf::ModelShapes::Show(quay, qf::QuayModel::Mesh(40.0f, 14.0f));
    meshes += 2;
    for (int z = 0; z < 3; ++z) {
        eng::GameObject* hull = engine.CreateGameObject("Hull");
        hull->transform.localPosition = {-12.0f + 12.0f * static_cast<float>(z), -0.3f, 4.0f};
        const std::vector<qf::HullPiece> pieces[] = {qf::HullModel::LowParts({}, 6),
                                                     qf::HullModel::HighParts({}, 6),
                                                     qf::HullModel::DeckParts({}, 4)};
        for (const auto& parts : pieces) {
            for (const qf::HullPiece& piece : parts) {
                eng::GameObject* o = engine.CreateGameObject("Part", &hull->transform);
                o->transform.localPosition = piece.position;
                qf::ModelShapes::Show(o, piece.mesh);
                ++meshes;
            }
        }
        qf::CraneModel::Build(engine, nullptr).root->transform.localPosition = {-8.0f + 12.0f * z,
                                                                                0.6f, -3.0f};
        qf::TruckModel::Build(engine, nullptr)->transform.localPosition = {-12.0f + 12.0f * z, 0.6f,
                                                                           -10.0f};
        eng::GameObject* shop = engine.CreateGameObject("Workshop");
        shop->transform.localPosition = {-14.0f + 12.0f * z, 0.6f, -12.0f};
        qf::ModelShapes::Show(shop, qf::BuildingModel::Workshop(z));
        meshes += 6 + 1 + 1;
    }
    // Workers (five meshes each: body, head, helmet, two arms), then crates to make up the count.
    for (int i = 0; meshes + 5 <= kMeshes && i < 60; ++i) {
        qf::FigureParts w = qf::FigureModel::Build(engine, nullptr);
        w.root->transform.localPosition = {-15.0f + static_cast<float>(i % 15) * 2.0f, 0.6f,
                                           -1.0f - static_cast<float>(i / 15) * 2.0f};
        meshes += 5;
    }
    for (int i = 0; meshes < kMeshes; ++i, ++meshes) {
        eng::GameObject* box = engine.CreateGameObject("Crate");
        box->transform.localPosition = {-18.0f + static_cast<float>(i % 20) * 1.8f, 1.0f,
                                        -14.0f - static_cast<float>(i / 20) * 1.5f};
        qf::ModelShapes::Show(
            box, qf::ModelShapes::BevelledBox({0.8f, 0.8f, 0.8f}, 0.08f, qf::ModelColors::kDeck));
    }

    eng::Canvas* canvas = eng::Canvas::Create(engine, "Hud");
    for (int i = 0; i < kQuads; ++i) {
        eng::RectTransform* r =
            eng::RectTransform::Create(engine, "Row", &canvas->gameObject->transform);
        r->SetAnchoredPosition({-450.0f + static_cast<float>(i % 10) * 100.0f,
                                -900.0f + static_cast<float>(i / 10) * 60.0f});
        r->SetSize({90.0f, 50.0f});
        auto* image = r->gameObject->AddComponent<eng::Image>();
        image->shape = (i % 3 == 0) ? eng::ImageShape::RoundedRect : eng::ImageShape::Rect;
        image->cornerRadius = 12.0f;
        image->color = {0.2f, 0.4f + 0.001f * static_cast<float>(i), 0.8f, 0.9f};
        if (i % 7 == 0) {
            image->fillMethod = eng::FillMethod::Radial360;
            image->SetFillAmount(0.6f);
        }
        if (i < kLabels) {
            auto* text =
                r->gameObject->AddComponent<eng::Text>(fmt::format("Lv {} 1.25K", i + 1), 30.0f);
            text->outlineColor = {0, 0, 0, 1};
            text->outlineWidth = 3.0f;
        }
    }
    engine.Step(eng::Time::kFixedStep);
}

// Processor time of the whole process so far, all threads, in milliseconds.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

std::string FontDir() {
    return std::string(QF_ASSET_DIR) + "/fonts";
}

void BM_SceneToBatches(benchmark::State& state) {
    eng::Engine engine;
    BuildYard(engine);
    eng::FontAtlas fonts;
    std::string error;
    if (!fonts.Load(FontDir() + "/QfRounded-Bold.ttf", FontDir() + "/QfIcons.ttf", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    eng::SceneDrawer drawer;
    eng::DrawList list;
    eng::WorldBatcher world;
    eng::UiBatcher ui(fonts);
    for (auto _ : state) {
        drawer.Draw(engine, list);
        world.Build(list);
        ui.Build(list, {540.0f, 960.0f});
        benchmark::DoNotOptimize(world.instances.data());
        benchmark::DoNotOptimize(ui.vertices.data());
    }
    state.counters["meshes"] = static_cast<double>(list.meshes.size());
    state.counters["ui_quads"] = static_cast<double>(list.uiQuads.size());
    state.counters["runs"] = static_cast<double>(world.opaqueRuns.size());
    state.counters["ui_vertices"] = static_cast<double>(ui.vertices.size());
}
BENCHMARK(BM_SceneToBatches)->Unit(benchmark::kMicrosecond);

// Baking the distance-field atlas of both fonts: part of every start.
void BM_FontAtlasLoad(benchmark::State& state) {
    for (auto _ : state) {
        eng::FontAtlas fonts;
        std::string error;
        if (!fonts.Load(FontDir() + "/QfRounded-Bold.ttf", FontDir() + "/QfIcons.ttf", error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.counters["glyphs"] = static_cast<double>(fonts.GlyphCount());
    }
}
BENCHMARK(BM_FontAtlasLoad)->Unit(benchmark::kMillisecond);

// One GL surface for the GL benchmarks, and a renderer for each antialiasing asked for.
struct GlFrame {
    std::unique_ptr<eng::RenderSurface> surface;
    std::map<eng::Antialiasing, std::unique_ptr<eng::Renderer>> renderers;
    std::string error;

    GlFrame() {
        eng::SurfaceOptions options;
        options.headless = true;
        options.width = 540;
        options.height = 960;
        surface = eng::RenderSurface::Create(options, error);
    }
    // Null, with `error` set, when there is no GL or the renderer cannot start.
    eng::Renderer* For(eng::Antialiasing antialiasing) {
        if (!surface) {
            return nullptr;
        }
        std::unique_ptr<eng::Renderer>& r = renderers[antialiasing];
        if (!r) {
            r = std::make_unique<eng::Renderer>();
            eng::RendererOptions ro;
            ro.fontDir = FontDir();
            ro.antialiasing = antialiasing;
            if (!r->Init(ro, error)) {
                r.reset();
            }
        }
        return r.get();
    }
};

// The renderer of the game's default settings (antialiasing chosen for the GL it finds), or of
// the antialiasing asked for.
eng::Renderer* Gl(benchmark::State& state,
                  eng::Antialiasing antialiasing = eng::Antialiasing::Automatic) {
    static GlFrame gl;
    eng::Renderer* renderer = gl.For(antialiasing);
    if (renderer == nullptr) {
        state.SkipWithError(gl.error.c_str());
    } else {
        renderer->SetWorldScale(1.0f);
    }
    return renderer;
}

void BM_WholeFrame540x960(benchmark::State& state) {
    eng::Renderer* renderer = Gl(state);
    if (renderer == nullptr) {
        return;
    }
    eng::Engine engine;
    BuildYard(engine);
    eng::SceneDrawer drawer;
    eng::DrawList list;
    const double cpuFrom = ProcessCpuMs();
    for (auto _ : state) {
        drawer.Draw(engine, list);
        renderer->Draw(list, {540, 960});
        glFinish();
    }
    state.counters["cpu_ms"] = (ProcessCpuMs() - cpuFrom) / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = renderer->Stats().drawCalls;
    state.counters["triangles"] = renderer->Stats().triangles;
}
BENCHMARK(BM_WholeFrame540x960)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Screenshot540x960(benchmark::State& state) {
    eng::Renderer* renderer = Gl(state);
    if (renderer == nullptr) {
        return;
    }
    eng::Engine engine;
    BuildYard(engine);
    eng::SceneDrawer drawer;
    eng::DrawList list;
    for (auto _ : state) {
        drawer.Draw(engine, list);
        eng::RgbaImage image = renderer->DrawToImage(list, {540, 960});
        benchmark::DoNotOptimize(image.rgba.data());
    }
}
BENCHMARK(BM_Screenshot540x960)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The game's first yard (map 0, the tutorial over) 30 game seconds in, HUD and all, drawn to the
// surface as the window's frames are; with each antialiasing (0 automatic, 1 multisampling x4,
// 2 edge smoothing, 3 none) and the world at a percentage of the frame's size.
void BM_YardFrame540x960(benchmark::State& state) {
    eng::Renderer* renderer = Gl(state, static_cast<eng::Antialiasing>(state.range(0)));
    if (renderer == nullptr) {
        return;
    }
    renderer->SetWorldScale(static_cast<float>(state.range(1)) / 100.0f);
    eng::Engine engine;
    engine.log.Capture(false, false);
    eng::KeyValueStore store(std::make_unique<eng::MemoryBackend>(std::vector<eng::StoreEntry>{
                                 {"tutorialStep", eng::StoreValue(4)}}),
                             engine.log);
    eng::FixedClock clock;
    engine.store = &store;
    engine.clock = &clock;
    engine.random.Seed(7);
    engine.screen.width = 540;
    engine.screen.height = 960;
    eng::InstallInteraction(engine);
    content::RegisterScenes(engine);
    engine.LoadSceneNow(content::SceneIndex::kYardMap0);
    for (int i = 0; i < 60 * 30; ++i) {
        engine.Step(eng::Time::kFixedStep);
    }
    eng::SceneDrawer drawer;
    eng::DrawList list;
    const double cpuFrom = ProcessCpuMs();
    for (auto _ : state) {
        drawer.Draw(engine, list);
        renderer->Draw(list, {540, 960});
        glFinish();
    }
    state.counters["cpu_ms"] = (ProcessCpuMs() - cpuFrom) / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = renderer->Stats().drawCalls;
    state.counters["triangles"] = renderer->Stats().triangles;
    state.counters["meshes"] = static_cast<double>(list.meshes.size());
    state.counters["culled"] = renderer->Stats().culledMeshes;
    state.counters["hidden_rows"] = renderer->Stats().hiddenRows;
    state.SetLabel(eng::Renderer::Describe(renderer->AntialiasingInUse(), 4));
}
BENCHMARK(BM_YardFrame540x960)
    ->ArgNames({"aa", "world%"})
    ->Args({0, 100})
    ->Args({1, 100})
    ->Args({2, 100})
    ->Args({3, 100})
    ->Args({2, 75})
    ->Args({3, 99})
    ->Args({3, 75})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
