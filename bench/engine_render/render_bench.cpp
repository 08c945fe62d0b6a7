// Frame cost on the software rasteriser (SDL_VIDEODRIVER=offscreen, LP_NUM_THREADS=4): a match's budget of
// 20,000 triangles, and a full 1280x720 screen of text. Each iteration draws one frame and waits for it.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/window.h"
#include "engine/render/graphics_device.h"
#include "engine/text/text_layout.h"

namespace orvo {
namespace {

struct Screen {
    Screen() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LP_NUM_THREADS", "4", 0);
        WindowOptions options;
        options.offscreen = true;
        options.vsync = false;
        options.targetFrameRate = 0;
        window = std::make_unique<Window>(options);
        device = std::make_unique<GraphicsDevice>();
        device->SetScreenSize(window->DrawableSize());
    }
    std::unique_ptr<Window> window;
    std::unique_ptr<GraphicsDevice> device;
};

Screen& TheScreen() {
    static Screen screen;
    return screen;
}

CameraView MatchCamera() {
    CameraView camera;
    camera.cameraToWorld = glm::translate(glm::mat4(1), {0, 14, -22}) *
                           glm::mat4_cast(glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)));
    camera.fieldOfView = 50;
    return camera;
}

// 20,000 triangles over `objects` meshes spread over a pitch, under the lit shader with a sun and fog.
void BM_Frame20kTriangles(benchmark::State& state) {
    Screen& screen = TheScreen();
    int objects = static_cast<int>(state.range(0));
    int trianglesEach = 20000 / objects;
    // A sphere of s segments and r rings has 2*s*(r-1) triangles.
    int rings = std::max(2, static_cast<int>(std::sqrt(trianglesEach / 2.0)));
    int segments = std::max(3, trianglesEach / (2 * (rings - 1)));
    auto mesh = Meshes::Sphere(0.6f, segments, rings);
    auto grass = Meshes::Plane({40, 24}, 1);
    auto material = Material::Create("Orvo/Lit");
    material->SetMainColor(Color::Hex(0xFF4D5A));
    auto grassMaterial = Material::Create("Orvo/Lit");
    grassMaterial->SetMainColor(Color::Hex(0x3FAE4A));
    std::vector<DrawItem> items;
    items.push_back({grass.get(), grassMaterial.get(), nullptr, glm::mat4(1), 0, 0});
    int side = static_cast<int>(std::ceil(std::sqrt(objects)));
    for (int i = 0; i < objects; ++i) {
        glm::vec3 at(-16 + 32.0f * (i % side) / std::max(1, side - 1), 0.6f,
                     -8 + 16.0f * (i / side) / std::max(1, side - 1));
        items.push_back({mesh.get(), material.get(), nullptr, glm::translate(glm::mat4(1), at), 0, 0});
    }
    RenderSettings settings;
    settings.fog.enabled = true;
    DirectionalLight sun;
    CameraView camera = MatchCamera();
    for (auto _ : state) {
        screen.device->Render(camera, items, settings, &sun);
        screen.device->Finish();
    }
    state.counters["triangles"] =
        static_cast<double>(mesh->TriangleCount() * objects + grass->TriangleCount());
    state.counters["draws"] = static_cast<double>(objects + 1);
}
BENCHMARK(BM_Frame20kTriangles)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

std::string ScreenOfText() {
    std::string text;
    const char* line =
        "The quick brown fox jumps over the lazy dog; <color=#FFD23F>GOAL!</color> 3 - 2 in the 87th "
        "minute, and the crowd sings all the way home";
    for (int i = 0; i < 22; ++i)
        text += std::string(line) + "\n";
    return text;
}

TextStyle BodyStyle() {
    TextStyle style;
    style.font = Font::Find(Fonts::Body);
    style.fontSize = 26;
    return style;
}

CameraView PixelCamera(glm::ivec2 size) {
    CameraView camera;
    camera.projection = Projection::Orthographic;
    camera.orthographicSize = size.y * 0.5f;
    camera.cameraToWorld = glm::translate(glm::mat4(1), {size.x * 0.5f, -size.y * 0.5f, -10});
    return camera;
}

// A full screen of Lato: about 2,800 glyphs, 22 lines of some 1,250 pixels.
void BM_FrameFullScreenText(benchmark::State& state) {
    Screen& screen = TheScreen();
    TextBlock block;
    block.SetStyle(BodyStyle());
    block.SetText(ScreenOfText());
    DrawItem item = block.MakeDrawItem(glm::translate(glm::mat4(1), {8, -4, 0}));
    CameraView camera = PixelCamera(screen.device->ScreenSize());
    for (auto _ : state) {
        screen.device->Render(camera, {&item, 1}, RenderSettings{}, nullptr);
        screen.device->Finish();
    }
    state.counters["glyphs"] = static_cast<double>(block.Layout().quads.size());
    state.counters["width"] = block.Layout().size.x;
}
BENCHMARK(BM_FrameFullScreenText)->Unit(benchmark::kMillisecond)->UseRealTime();

// Shaping, layout and the mesh of that screen, as when every text changes in one frame.
void BM_LayoutFullScreenText(benchmark::State& state) {
    TextStyle style = BodyStyle();
    std::string text = ScreenOfText();
    Mesh mesh;
    LayoutText(text, style);  // rasterises the glyphs once
    for (auto _ : state) {
        TextLayout layout = LayoutText(text, style);
        BuildTextMesh(layout, mesh);
        benchmark::DoNotOptimize(mesh.VertexCount());
    }
}
BENCHMARK(BM_LayoutFullScreenText)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvo

namespace orvo {
namespace {

// The floor under every frame: clearing 1280x720 and waiting for it.
void BM_FrameClearOnly(benchmark::State& state) {
    Screen& screen = TheScreen();
    CameraView camera;
    for (auto _ : state) {
        screen.device->Render(camera, {}, RenderSettings{}, nullptr);
        screen.device->Finish();
    }
}
BENCHMARK(BM_FrameClearOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orvo
