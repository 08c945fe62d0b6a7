/*
 * Draws an ImGui overlay from callbacks kept in one shared Layer. Render starts the context and
 * OpenGL backend on the first frame that has a callback and a non-empty surface, feeds in mouse
 * state, then runs the callbacks between NewFrame and ImGui::Render. DrawTextViewer needs an open
 * frame, so it belongs inside such a callback. Shutdown ends the context but keeps the callbacks,
 * so a later Render starts it again.
 */
#include "engine/immediate/immediate_ui.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <map>

#include "engine/input/input_system.h"
#include "engine/input/mouse.h"

namespace orvo::ImmediateUi {

namespace {

struct Layer {
    std::map<int, std::function<void()>> drawers;
    int nextId = 0;
    bool started = false;
};

Layer& State() {
    static Layer layer;
    return layer;
}

void Start() {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written beside the program
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplOpenGL3_Init("#version 300 es");
    State().started = true;
}

// Without an input system the values from the previous frame stay in place.
void FeedInput() {
    ImGuiIO& io = ImGui::GetIO();
    InputSystem* input = InputSystem::Main();
    if (!input)
        return;
    Mouse& mouse = input->GetMouse();
    glm::vec2 position = mouse.Position();
    io.MousePos = {position.x, position.y};
    io.MouseDown[0] = mouse.IsPressed(MouseButton::Left);
    io.MouseDown[1] = mouse.IsPressed(MouseButton::Right);
    glm::vec2 wheel = mouse.ScrollThisFrame();
    io.MouseWheelH = wheel.x;
    io.MouseWheel = wheel.y;
}

}  // namespace

// Ids only count upwards, so a removed id is not handed out again and callbacks run in the order
// they were added.
int AddDrawer(std::function<void()> drawer) {
    int id = State().nextId++;
    State().drawers.emplace(id, std::move(drawer));
    return id;
}

void RemoveDrawer(int id) {
    State().drawers.erase(id);
}

bool HasDrawers() {
    return !State().drawers.empty();
}

Result DrawTextViewer(const LogView& view) {
    Result result;
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.05f, 0.1f, 0.35f, 1.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {10, 10});
    ImGui::Begin("FullscreenFileViewer", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
    if (ImGui::Button("Refresh", {120, 40}))
        result.refresh = true;
    // Right-aligns the 120 wide button: in an 800 wide window with padding 10 it spans 670 to 790.
    ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - 120);
    if (ImGui::Button("Close", {120, 40}))
        result.close = true;
    ImGui::Dummy({0, 10});
    ImGui::BeginChild("Text", {0, 0}, false,
                      ImGuiWindowFlags_HorizontalScrollbar | ImGuiWindowFlags_AlwaysHorizontalScrollbar |
                          ImGuiWindowFlags_AlwaysVerticalScrollbar);
    // The saved position is applied only when the window appears; afterwards the user's scrolling
    // is written back below each frame.
    if (view.scroll.x && view.scroll.y && ImGui::IsWindowAppearing()) {
        ImGui::SetScrollX(*view.scroll.x);
        ImGui::SetScrollY(*view.scroll.y);
    }
    ImGui::SetWindowFontScale(static_cast<float>(view.fontSize) / 13.0f);  // the built-in font is 13 px
    // Passing both ends avoids format parsing and the need for a terminating zero.
    if (view.text)
        ImGui::TextUnformatted(view.text->data(), view.text->data() + view.text->size());
    if (view.scroll.x && view.scroll.y) {
        *view.scroll.x = ImGui::GetScrollX();
        *view.scroll.y = ImGui::GetScrollY();
    }
    ImGui::EndChild();
    ImGui::End();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
    return result;
}

void Render(glm::ivec2 drawableSize, float deltaSeconds) {
    Layer& layer = State();
    if (layer.drawers.empty() || drawableSize.x <= 0 || drawableSize.y <= 0)
        return;
    if (!layer.started)
        Start();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {static_cast<float>(drawableSize.x), static_cast<float>(drawableSize.y)};
    // ImGui requires a positive time step, so a zero or negative delta counts as 1/60 s.
    io.DeltaTime = deltaSeconds > 0 ? deltaSeconds : 1.0f / 60.0f;
    FeedInput();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    // A copy: a drawer may remove itself or add another while it draws.
    std::map<int, std::function<void()>> drawers = layer.drawers;
    // Because of the copy, a callback removed by an earlier one still runs this frame, and an
    // added one waits for the next.
    for (auto& [id, drawer] : drawers)
        drawer();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void Shutdown() {
    Layer& layer = State();
    if (!layer.started)
        return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
    layer.started = false;
}

}  // namespace orvo::ImmediateUi
