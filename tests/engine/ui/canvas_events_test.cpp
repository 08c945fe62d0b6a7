// The canvas's scaling, canvas groups, and pointer events reaching the widgets under them.
#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_drawing.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_image.h"

namespace orvo {

/// Records the pointer events it takes, with the position in its own rectangle's space.
class PointerProbe : public Behaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    void OnPointerDown(PointerEventData& event) override { Note("down", event); }
    void OnDrag(PointerEventData& event) override { Note("drag", event); }
    void OnPointerUp(PointerEventData& event) override { Note("up", event); }
    std::vector<std::string> log;

private:
    void Note(const char* what, const PointerEventData& event) {
        auto local = UiGeometry::EventPointToLocalPoint(*GetSceneObject().GetComponent<RectTransform>(), event);
        log.push_back(fmt::format("{}({:.0f},{:.0f})", what, local->x, local->y));
    }
    ORVO_TYPE(PointerProbe, Behaviour);
};
ORVO_REGISTER(PointerProbe) {}

namespace {

class CanvasEventsTest : public ::testing::Test {
protected:
    CanvasEventsTest() {
        SceneObject& root = *scenes.CreateObject("Canvas").Get();
        canvas = &root.AddComponent<Canvas>();
        canvas->SetScreenSize({1280, 720});
        events = &scenes.CreateObject("Events").Get()->AddComponent<UiEventSystem>();
    }
    ~CanvasEventsTest() override {
        scenes.UnloadAll();
        RectTransform::SetCanvasSize({1280, 720});  // the canvas size is process-wide: leave the default
    }

    SceneObject& Widget(const std::string& name, glm::vec2 position, glm::vec2 size, SceneObject* parent = nullptr) {
        SceneObject& object = *scenes.CreateObject(name).Get();
        object.SetParent(parent ? parent : &canvas->GetSceneObject(), false);
        auto& rect = object.AddComponent<RectTransform>();
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        object.AddComponent<UiImage>();
        return object;
    }
    /// A canvas point as window pixels.
    glm::vec2 Screen(glm::vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }

    SceneManager scenes;
    Canvas* canvas = nullptr;
    UiEventSystem* events = nullptr;
};

TEST_F(CanvasEventsTest, TheReferenceSizeFitsInsideEveryWindowShape) {
    struct Case {
        glm::ivec2 window;
        glm::vec2 canvasSize;
    };
    for (const Case& c : {Case{{1280, 720}, {1280, 720}}, Case{{2560, 1440}, {1280, 720}},
                          Case{{2520, 1080}, {1680, 720}}, Case{{1024, 768}, {1280, 960}}}) {
        canvas->SetScreenSize(c.window);
        EXPECT_NEAR(canvas->Size().x, c.canvasSize.x, 1e-3) << c.window.x;
        EXPECT_NEAR(canvas->Size().y, c.canvasSize.y, 1e-3) << c.window.x;
        EXPECT_EQ(RectTransform::CanvasSize(), canvas->Size());
        // The window's top left is the canvas's top left; its bottom right the canvas's bottom right.
        EXPECT_EQ(canvas->ScreenToCanvas({0, 0}), glm::vec2(0, canvas->Size().y));
        glm::vec2 corner = canvas->ScreenToCanvas(glm::vec2(c.window));
        EXPECT_NEAR(corner.x, canvas->Size().x, 1e-3);
        EXPECT_NEAR(corner.y, 0, 1e-3);
    }
}

TEST_F(CanvasEventsTest, ANestedCanvasScalesAsItsRootDoes) {
    // A root of another reference size, with an opened list's canvas inside it (its own reference left at
    // the default): the list lays out in the root's units, so it must be drawn at the root's scale.
    canvas->referenceResolution = {1000, 562.5f};
    SceneObject& list = *scenes.CreateObject("List").Get();
    list.SetParent(&canvas->GetSceneObject(), false);
    auto& nested = list.AddComponent<Canvas>();
    nested.overrideSorting = true;
    for (glm::ivec2 window : {glm::ivec2{1280, 720}, glm::ivec2{2340, 1080}}) {
        canvas->SetScreenSize(window);
        nested.SetScreenSize(window);
        EXPECT_FLOAT_EQ(nested.ScaleFactor(), canvas->ScaleFactor()) << window.x;
        EXPECT_EQ(nested.Size(), canvas->Size());
    }
}

TEST_F(CanvasEventsTest, APressIsTakenByTheTopmostWidgetAndItsDragAndReleaseFollowIt) {
    SceneObject& back = Widget("Back", {0, 0}, {400, 400});
    auto& backProbe = back.AddComponent<PointerProbe>();
    SceneObject& front = Widget("Front", {50, 0}, {100, 100});
    auto& frontProbe = front.AddComponent<PointerProbe>();

    events->ProcessPointer(7, PointerPhase::Down, Screen({690, 370}));  // over both: the later one is on top
    events->ProcessPointer(7, PointerPhase::Move, Screen({900, 370}));  // off the widget, still its drag
    events->ProcessPointer(7, PointerPhase::Up, Screen({900, 370}));
    EXPECT_EQ(frontProbe.log, (std::vector<std::string>{"down(0,10)", "drag(210,10)", "up(210,10)"}));
    EXPECT_TRUE(backProbe.log.empty());

    events->ProcessPointer(8, PointerPhase::Down, Screen({500, 300}));  // only the back one here
    EXPECT_EQ(backProbe.log, (std::vector<std::string>{"down(-140,-60)"}));
    events->ProcessPointer(9, PointerPhase::Up, Screen({500, 300}));  // an unknown pointer is ignored
    EXPECT_EQ(backProbe.log.size(), 1u);
}

TEST_F(CanvasEventsTest, APressFindsWidgetsInTheirOwnCanvasWhateverCanvasWasSizedLast) {
    // A widget on the right edge of the 1280 x 720 canvas.
    SceneObject& edge = Widget("Edge", {-100, 0}, {100, 100});
    auto& rect = *edge.GetComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {1, 0.5f};
    auto& probe = edge.AddComponent<PointerProbe>();
    // Another canvas of a smaller reference size is sized after it, as drawing does canvas by canvas.
    SceneObject& overlay = *scenes.CreateObject("Overlay").Get();
    auto& small = overlay.AddComponent<Canvas>();
    small.referenceResolution = {1000, 562.5f};
    small.sortingOrder = 5;
    small.SetScreenSize({1280, 720});
    ASSERT_NE(RectTransform::CanvasSize(), canvas->Size());

    events->ProcessPointer(3, PointerPhase::Down, Screen({1180, 360}));
    EXPECT_EQ(probe.log, (std::vector<std::string>{"down(0,0)"}));
    EXPECT_EQ(RectTransform::CanvasSize(), small.Size()) << "the size is left as it was";
}

TEST_F(CanvasEventsTest, CanvasGroupsFadeAndLetPointersThrough) {
    SceneObject& back = Widget("Back", {0, 0}, {400, 400});
    auto& backProbe = back.AddComponent<PointerProbe>();
    SceneObject& panel = Widget("Panel", {0, 0}, {200, 200});
    SceneObject& child = Widget("Child", {0, 0}, {100, 100}, &panel);
    auto& childProbe = child.AddComponent<PointerProbe>();
    auto& group = panel.AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    child.AddComponent<CanvasGroup>().alpha = 0.5f;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(child), 0.25f);

    group.blocksRaycasts = false;
    events->ProcessPointer(1, PointerPhase::Down, Screen({640, 360}));
    EXPECT_TRUE(childProbe.log.empty());
    EXPECT_EQ(backProbe.log.size(), 1u);

    group.blocksRaycasts = true;
    group.interactable = false;
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(child));
    events->ProcessPointer(2, PointerPhase::Down, Screen({640, 360}));
    EXPECT_EQ(childProbe.log.size(), 1u);

    group.alpha = 0;  // drawn no more
    std::size_t drawn = CanvasDrawing::CollectDrawItems(*canvas).size();
    EXPECT_EQ(drawn, 1u);
}

TEST_F(CanvasEventsTest, DisablingTheEventSystemReleasesEveryHeldPointer) {
    SceneObject& button = Widget("Button", {0, 0}, {100, 100});
    auto& probe = button.AddComponent<PointerProbe>();
    events->ProcessPointer(3, PointerPhase::Down, Screen({640, 360}));
    events->SetEnabled(false);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"down(0,0)", "up(0,0)"}));
}

/// Turns the event system off from inside its own press.
class StopOnPress : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    void OnPointerDown(PointerEventData& event) override {
        UiEventSystem::Current()->SetEnabled(false);
        pressedAt = event.position;  // the event stays readable after the system let go of it
    }
    void OnPointerUp(PointerEventData&) override { ++ups; }
    glm::vec2 pressedAt{0};
    int ups = 0;
    ORVO_TYPE(StopOnPress, Behaviour);
};

TEST_F(CanvasEventsTest, AHandlerThatStopsTheEventSystemDuringItsPressLeavesItSafe) {
    auto& stopper = Widget("Stopper", {0, 0}, {100, 100}).AddComponent<StopOnPress>();
    events->ProcessPointer(1, PointerPhase::Down, Screen({640, 360}));
    EXPECT_EQ(stopper.pressedAt, Screen({640, 360}));
    EXPECT_EQ(stopper.ups, 1);  // the stopped system released the press it held
    events->ProcessPointer(1, PointerPhase::Up, Screen({640, 360}));
    EXPECT_EQ(stopper.ups, 1);
}

float MeshArea(const Mesh& mesh) {
    float area = 0;
    const auto& p = mesh.Positions();
    const auto& indices = mesh.Indices();
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        glm::vec3 a = p[indices[i]], b = p[indices[i + 1]], c = p[indices[i + 2]];
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

TEST_F(CanvasEventsTest, FillsCoverTheirShareOfTheShape) {
    SceneObject& object = Widget("Fill", {0, 0}, {100, 100});
    auto& image = *object.GetComponent<UiImage>();
    struct Case {
        ImageFill method;
        float amount, radius, area;
    };
    const float circle = 3.14159265f * 50 * 50;
    for (const Case& c : {Case{ImageFill::Radial360, 0, 0, 0}, Case{ImageFill::Radial360, 0.25f, 0, 2500},
                          Case{ImageFill::Radial360, 1, 0, 10000}, Case{ImageFill::Horizontal, 0.3f, 0, 3000},
                          Case{ImageFill::None, 1, 500, circle}, Case{ImageFill::Radial360, 0.5f, 50, circle / 2},
                          Case{ImageFill::Vertical, 0.5f, 50, circle / 2}}) {
        image.fillMethod = c.method;
        image.fillAmount = c.amount;
        image.cornerRadius = c.radius;
        std::vector<DrawItem> items;
        image.CollectDrawItems({1, 0}, items);
        EXPECT_EQ(items.empty(), c.area == 0);
        // A circle of 32 segments holds 99.4 % of the true circle's area.
        EXPECT_NEAR(MeshArea(image.GetMesh()), c.area, c.area * 0.01f + 1) << c.amount << " " << c.radius;
    }
}

}  // namespace

ORVO_REGISTER(StopOnPress) {}

}  // namespace orvo
