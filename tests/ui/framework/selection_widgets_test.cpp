// Controls and the controller selection: a proxy in the navigation order hands the focus to its target on
// the next frame (the target stepping up and down to the proxy's own neighbours), selectable buttons and
// items report gaining and losing it, and a navigable item passes its moves to the input manager.
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/button.h"
#include "ui/framework/input/proxy_selectable.h"
#include "ui/framework/widgets/selectable_widgets.h"
#include "ui_fixture.h"

namespace orvo::test {
namespace {

class SelectionWidgetsTest : public UIFixture {
protected:
    void SetUp() override {
        Ref<SceneObject> root = scenes.CreateObject("Canvas");
        root->AddComponent<Canvas>().SetScreenSize({1280, 720});
        auto& rect = root->AddComponent<RectTransform>();
        rect.anchorMin = glm::vec2(0);
        rect.anchorMax = glm::vec2(1);
        canvas = root.Get();
        events = &scenes.CreateObject("Events")->AddComponent<UiEventSystem>();
        above = &Add<Button>("Above", {0, 150});
        below = &Add<Button>("Below", {0, -150});
        target = &Add<Button>("InList", {400, 0});
        target->navigation.mode = NavigationMode::None;  // out of the order on its own
        proxy = &Add<ProxySelectable>("Proxy", {0, 0});
        proxy->SetForwardToSelectable(target);
        Frames(1);
    }
    template <typename T>
    T& Add(const std::string& name, glm::vec2 centre) {
        Ref<SceneObject> object = scenes.CreateObject(name);
        object->SetParent(canvas, false);
        auto& rect = object->AddComponent<RectTransform>();
        rect.anchoredPosition = centre;
        rect.sizeDelta = {200, 80};
        object->AddComponent<UiImage>();
        return object->AddComponent<T>();
    }
    SceneObject* canvas = nullptr;
    UiEventSystem* events = nullptr;
    Button *above = nullptr, *below = nullptr, *target = nullptr;
    ProxySelectable* proxy = nullptr;
};

TEST_F(SelectionWidgetsTest, SelectingTheProxySelectsItsTargetOnTheNextFrame) {
    EXPECT_EQ(target->navigation.mode, NavigationMode::Explicit);
    EXPECT_EQ(target->FindSelectableOnUp(), above);
    EXPECT_EQ(target->FindSelectableOnDown(), below);
    EXPECT_EQ(target->FindSelectableOnLeft(), nullptr);
    EXPECT_EQ(target->FindSelectableOnRight(), nullptr);

    events->SetSelectedGameObject(&proxy->GetSceneObject());
    EXPECT_EQ(events->CurrentSelected(), &proxy->GetSceneObject());
    EXPECT_TRUE(target->HasSelection());  // told at once
    Frames(2);
    EXPECT_EQ(events->CurrentSelected(), &target->GetSceneObject());
    EXPECT_FALSE(proxy->HasSelection());
}

TEST_F(SelectionWidgetsTest, WithoutATargetItIsAnOrdinarySelectable) {
    proxy->SetForwardToSelectable(nullptr);
    events->SetSelectedGameObject(&proxy->GetSceneObject());
    Frames(2);
    EXPECT_EQ(events->CurrentSelected(), &proxy->GetSceneObject());
}

TEST_F(SelectionWidgetsTest, SelectableControlsReportTheSelectionInOrder) {
    std::vector<std::string> heard;
    auto& button = Add<UISelectableButton>("Reporting", {-400, 0});
    auto& item = Add<UISelectableItem>("Row", {-400, -150});
    std::vector<Disposable> subs;
    subs.push_back(button.OnSelectedEvent.Subscribe([&] { heard.push_back("button selected"); }));
    subs.push_back(button.OnDeselectedEvent.Subscribe([&] { heard.push_back("button deselected"); }));
    subs.push_back(button.OnSelectionChangedEvent.Subscribe(
        [&](bool on) { heard.push_back(on ? "button on" : "button off"); }));
    subs.push_back(item.OnSelectedEvent.Subscribe([&] { heard.push_back("item selected"); }));
    subs.push_back(item.OnSelectionChangedEvent.Subscribe(
        [&](bool on) { heard.push_back(on ? "item on" : "item off"); }));
    Frames(1);
    events->SetSelectedGameObject(&button.GetSceneObject());
    events->SetSelectedGameObject(&item.GetSceneObject());
    events->SetSelectedGameObject(nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"button selected", "button on", "button deselected",
                                               "button off", "item selected", "item on", "item off"}));
}

TEST_F(SelectionWidgetsTest, ANavigableItemPassesItsMovesToTheInputManager) {
    StartInput();
    auto& item = Add<UINavigableItem>("Card", {-400, 150});
    std::vector<std::pair<SceneObject*, glm::vec2>> moves;
    Disposable sub = inputManager->UINavigationMoveEvent.Subscribe(
        [&](SceneObject* from, glm::vec2 move) { moves.emplace_back(from, move); });
    AxisEventData right;
    right.moveVector = {1, 0};
    right.moveDir = MoveDirection::Right;
    item.OnMove(right);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].first, &item.GetSceneObject());
    EXPECT_EQ(moves[0].second, glm::vec2(1, 0));
}

}  // namespace
}  // namespace orvo::test
