// A proxy in the navigation order hands the focus to its target on the next frame, and the target steps up
// and down to the proxy's own neighbours.
#include "ui/framework/input/proxy_selectable.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/button.h"
#include "ui_fixture.h"

namespace orvo::test {
namespace {

// Lays out a proxy at the centre of a canvas, with one button above it, one below and a target off
// to the right, then moves the event system's selection onto the proxy. Set-up links the proxy to
// its target after the neighbours exist and runs one frame before the tests look. The tests read
// the target's navigation links and follow the selection over the next frames, with and without a
// target.
class ProxySelectableTest : public UIFixture {
protected:
    void SetUp() override {
        Ref<SceneObject> root = scenes.CreateObject("Canvas");
        root->AddComponent<Canvas>().SetScreenSize({1280, 720});
        auto& rect = root->AddComponent<RectTransform>();
        rect.anchorMin = glm::vec2(0);
        // Anchors from 0 to 1 stretch the rectangle over its whole parent.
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

TEST_F(ProxySelectableTest, SelectingTheProxySelectsItsTargetOnTheNextFrame) {
    // Set-up gave the target no navigation, so this mode comes from linking it to the proxy.
    EXPECT_EQ(target->navigation.mode, NavigationMode::Explicit);
    EXPECT_EQ(target->FindSelectableOnUp(), above);
    EXPECT_EQ(target->FindSelectableOnDown(), below);
    // The proxy itself lies straight to the left, so null here shows that the links are set
    // explicitly and not found by position.
    EXPECT_EQ(target->FindSelectableOnLeft(), nullptr);
    EXPECT_EQ(target->FindSelectableOnRight(), nullptr);

    events->SetSelectedGameObject(&proxy->GetSceneObject());
    EXPECT_EQ(events->CurrentSelected(), &proxy->GetSceneObject());
    EXPECT_TRUE(target->HasSelection());  // told at once
    Frames(2);
    EXPECT_EQ(events->CurrentSelected(), &target->GetSceneObject());
    EXPECT_FALSE(proxy->HasSelection());
}

TEST_F(ProxySelectableTest, WithoutATargetItIsAnOrdinarySelectable) {
    proxy->SetForwardToSelectable(nullptr);
    events->SetSelectedGameObject(&proxy->GetSceneObject());
    // As many frames as in the forwarding test, so a late hand-over would show.
    Frames(2);
    EXPECT_EQ(events->CurrentSelected(), &proxy->GetSceneObject());
}

}  // namespace
}  // namespace orvo::test
