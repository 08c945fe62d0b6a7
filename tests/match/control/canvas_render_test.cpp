// A canvas with a panel, a radial cooldown fill, a label and the movement stick, drawn off screen on the
// software rasteriser and written as a PNG (canvas_render.png in ORVO_PICTURES, when set) for a look.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/window.h"
#include "engine/render/graphics_device.h"
#include "engine/ui/canvas_drawing.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_geometry.h"
#include "match/control/input/ui_mobile_joystick.h"
#include "match/control/widget_scene.h"

namespace orvo {
namespace {

using testing::SetField;

class CanvasRenderTest : public testing::WidgetScene {
protected:
    void SetUp() override {
        WindowOptions options;
        options.offscreen = true;
        options.vsync = false;
        options.targetFrameRate = 0;
        options.resizable = false;
        window = std::make_unique<Window>(options);
        device = std::make_unique<GraphicsDevice>();
        device->SetScreenSize(window->DrawableSize());
    }
    void TearDown() override {
        scenes.UnloadAll();
        device.reset();
        window.reset();
    }
    UiImage& Paint(RectTransform& rect, Color color) {
        UiImage& image = *rect.GetSceneObject().GetComponent<UiImage>();
        image.color = color;
        return image;
    }
    /// The pixel under a canvas point (the canvas matches the window here).
    Color At(const orvo::Image& picture, glm::vec2 canvasPoint) const {
        return picture.GetPixel(static_cast<int>(canvasPoint.x), 719 - static_cast<int>(canvasPoint.y));
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<GraphicsDevice> device;
};

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
}

TEST_F(CanvasRenderTest, APanelAFillALabelAndAStickDrawInHierarchyOrder) {
    const Color navy = Color::Hex(0x101B3A), yellow = Color::Hex(0xFFD23F), green = Color::Hex(0x2ECC71);
    RectTransform& panel = Rect("Panel", nullptr, {0, 0}, {1280, 720}, true);
    Paint(panel, navy);
    RectTransform& cooldown = Rect("Cooldown", nullptr, {400, 150}, {160, 160}, true);
    UiImage& fill = Paint(cooldown, green);
    fill.fillMethod = ImageFill::Radial360;
    fill.fillAmount = 0.25f;  // the quarter from twelve to three o'clock
    RectTransform& title = Rect("Title", nullptr, {0, 250}, {600, 120});
    Label& label = title.GetSceneObject().AddComponent<Label>();
    label.SetText("KICK OFF");
    label.SetFont(Fonts::Heading);
    label.SetFontSize(96);
    RectTransform& faded = Rect("Faded", nullptr, {-500, 250}, {100, 100}, true);
    Paint(faded, Color::White());
    faded.GetSceneObject().AddComponent<CanvasGroup>().alpha = 0;

    RectTransform& area = Rect("MoveArea", nullptr, {-400, -150}, {360, 360}, true);
    Paint(area, Color(1, 1, 1, 0.15f));
    RectTransform& base = Rect("Base", &area.GetSceneObject(), {0, 0}, {180, 180}, true);
    Paint(base, Color(1, 1, 1, 0.5f));
    RectTransform& knob = Rect("Handle", &base.GetSceneObject(), {0, 0}, {80, 80}, true);
    Paint(knob, yellow);
    auto& stick = area.GetSceneObject().AddComponent<UIMobileJoystick>();
    stick.m_ControlPath = "<Gamepad>/leftStick";
    SetField(stick, "_bufferRect", Ref<RectTransform>(&area));
    SetField(stick, "_joyStickRect", Ref<RectTransform>(&base));
    SetField(stick, "_handleRect", Ref<RectTransform>(&knob));
    Frame();
    glm::vec2 centre = UiGeometry::PivotPosition(base);
    Pointer(PointerPhase::Down, centre);
    Pointer(PointerPhase::Move, centre + glm::vec2(60, 0));  // the handle travels 0.6 of its range

    CanvasDrawing::Draw(*canvas, *device);
    orvo::Image picture = device->ReadPixels();
    if (const char* pictures = std::getenv("ORVO_PICTURES"))
        picture.SavePng(std::filesystem::path(pictures) / "canvas_render.png");

    EXPECT_TRUE(Near(At(picture, {100, 650}), navy));
    glm::vec2 fillCentre = UiGeometry::PivotPosition(cooldown);
    EXPECT_TRUE(Near(At(picture, fillCentre + glm::vec2(40, 40)), green));  // inside the quarter
    EXPECT_TRUE(Near(At(picture, fillCentre + glm::vec2(-40, -40)), navy));  // outside it
    EXPECT_TRUE(Near(At(picture, UiGeometry::PivotPosition(faded)), navy));  // a group at alpha 0 hides it
    EXPECT_TRUE(Near(At(picture, centre + glm::vec2(30, 0)), yellow));
    // The label's strokes are white on navy somewhere along its middle line.
    glm::vec2 titleCentre = UiGeometry::PivotPosition(title);
    int white = 0;
    for (int x = -250; x <= 250; ++x)
        white += At(picture, titleCentre + glm::vec2(x, 0)).r > 0.9f ? 1 : 0;
    EXPECT_GT(white, 20);
}

}  // namespace
}  // namespace orvo
