#include "apps/orvo/game_window.h"

#include "engine/platform/event_pump.h"
#include "engine/platform/window.h"
#include "engine/render/graphics_device.h"
#include "engine/render/scene_rendering.h"
#include "engine/text/text_renderer.h"

namespace orvo {

GameWindow::GameWindow() {
    (void)TextRenderer::StaticType();  // texts in content need the text module registered
    WindowOptions options;
    options.title = "Orvo";
    options.width = 1280;
    options.height = 720;
    _window = std::make_unique<Window>(options);
    _pump = std::make_unique<EventPump>();
    _window->Attach(*_pump);
    _device = std::make_unique<GraphicsDevice>();
    _device->SetScreenSize(_window->DrawableSize());
    _window->AddResizeListener([this](glm::ivec2 size) { _device->SetScreenSize(size); });
}

GameWindow::~GameWindow() {
    _device.reset();
    _pump.reset();
    _window.reset();
}

bool GameWindow::PumpEvents() {
    _pump->PumpEvents();
    return !_pump->QuitRequested();
}

void GameWindow::RenderAndPresent() {
    RenderScene(*_device);
    _window->Swap();
}

}  // namespace orvo
