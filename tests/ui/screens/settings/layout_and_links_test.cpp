// The button layout editor's clamping, overlap test and storing; the saved bindings as the next match reads
// them; the settings' links.
#include <gtest/gtest.h>

#include "rebinding_fixture.h"

#include "engine/input/actions/input_action_asset.h"
#include "engine/platform/url_opener.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "foundation/settings/local_game_settings_manager.h"
#include "ui/screens/settings/button_layout_editor.h"
#include "ui/screens/settings/settings_links.h"

namespace orvo::test {
namespace {

// Builds a layout panel with two draggable controls over real settings, and opens it the way the
// game does. A drag changes only the editor's copy of the places; confirming hands them to the
// settings, which raise the save event. The defaults are chosen so that the two controls lie close
// together, which lets a small drag reach an overlap. Further down, a rebinding page saves a key
// that a separately loaded set of actions then has to obey, and the link helpers are checked as
// plain functions.
class LayoutEditor : public UIFixture {
public:
    LayoutEditor() {
        Ref<SceneObject> settingsObject = scenes.CreateObject("Settings");
        settings = &settingsObject->AddComponent<LocalGameSettingsManager>();
        settings->SetLocalization(&texts);
        UIDefaultControlsLayout layout;
        layout._abilityBtnDefaultPosition = {-430, 400};
        layout._switchPassBtnDefaultPosition = {-200, 200};
        // The default places and the locales are set before the settings initialize, and the two
        // frames let both tasks finish before the result is read.
        settings->SetDefaultControlsLayout(layout);
        texts.SetLocales({{"en", "English"}});
        Task<> loaded = texts.InitializeAsync();
        Task<> ready = settings->Initialize();
        Frames(2);
        ready.Result();

        std::shared_ptr<SceneObject> root = SceneObject::MakeDetached("UICustomizeButtonLayoutPanel");
        auto& panel = root->AddComponent<UICustomizeButtonLayoutPanel>();
        panel.m_PanelType = PanelType::Screen;
        panel.m_EnableInputShortcuts = false;
        auto& rootRect = root->AddComponent<RectTransform>();
        // Anchors at opposite corners with no extra size make the root fill the canvas. It is also
        // the allowed area, so the canvas size decides how far a control can be dragged.
        rootRect.anchorMin = {0, 0};
        rootRect.anchorMax = {1, 1};
        rootRect.sizeDelta = {0, 0};
        for (auto type : {CustomizeButtonTypes::Ability, CustomizeButtonTypes::SwitchPass}) {
            std::shared_ptr<SceneObject> object = SceneObject::MakeDetached("Item");
            object->SetParent(root.get(), false);
            auto& rect = object->AddComponent<RectTransform>();
            rect.anchorMin = rect.anchorMax = {1, 0};
            rect.sizeDelta = {200, 200};
            auto& item = object->AddComponent<UICustomizeButtonItem>();
            item._customizeButtonType = type;
            item._allowedArea = Ref<RectTransform>(&rootRect);
            std::shared_ptr<SceneObject> ghost = SceneObject::MakeDetached("Ghost");
            // The ghost is a sibling of its control, not a child, so it can be shown at the
            // refused place while the control stays where it was.
            ghost->SetParent(object->Parent(), false);
            item._invalidItemPreview = Ref<RectTransform>(&ghost->AddComponent<RectTransform>());
            panel._customizeButtonItems.push_back(Ref<UICustomizeButtonItem>(&item));
        }
        assets.templates["UICustomizeButtonLayoutPanel"] = root;
        AddPanel("UIHomeScreen", PanelType::Screen);
        Start();
        Task<Ref<UIPanel>> open = manager->OpenUIPanelTask("UICustomizeButtonLayoutPanel", false);
        Frames(2);
        // The controls are taken from the panel that was opened, not from the objects built above
        // for the template.
        editor = dynamic_cast<UICustomizeButtonLayoutPanel*>(open.Result().Get());
        ability = editor->_customizeButtonItems[0].Get();
        pass = editor->_customizeButtonItems[1].Get();
    }
    // The text system is a member and dies with the fixture, so the global pointer is cleared
    // first; a destructor's body runs before its members go.
    ~LayoutEditor() override { LocalizationSystem::SetMain(nullptr); }

    // A complete drag from begin to end, for tests that only care where the control lands.
    void Drag(UICustomizeButtonItem& item, glm::vec2 by) {
        PointerEventData event;
        item.OnBeginDrag(event);
        item.DragBy(by);
        item.OnEndDrag(event);
    }

    LocalizationSystem texts;
    LocalGameSettingsManager* settings = nullptr;
    UICustomizeButtonLayoutPanel* editor = nullptr;
    UICustomizeButtonItem* ability = nullptr;
    UICustomizeButtonItem* pass = nullptr;
};

TEST_F(LayoutEditor, DragsStayInTheAreaAndOffTheOtherControls) {
    editor->OnBtnDefaultClicked();
    ASSERT_EQ(pass->Position(), glm::vec2(-200, 200));
    ASSERT_EQ(ability->Position(), glm::vec2(-430, 400));
    // The area is the 1280 x 720 canvas, the control 200 units square, anchored bottom right.
    EXPECT_EQ(pass->MinPosition(), glm::vec2(-1180, 100));
    // Positions are the control's centre measured from the bottom right corner, so half its 200
    // units is kept free on each side: x from -1280 + 100 to -100, y from 100 to 720 - 100.
    EXPECT_EQ(pass->MaxPosition(), glm::vec2(-100, 620));
    struct Case {
        glm::vec2 by;
        glm::vec2 at;
        bool ghost;
    };
    // The start is (-200, 200). The first drag aims at (300, -300) and is clamped on both axes.
    // The ability control at x = -430 ends at -330, and the pass control's left edge is its centre
    // minus 100: at -231 that is -331, one unit inside, while at -230 it is -330 and merely
    // touches.
    const Case cases[] = {
        {{500, -500}, {-100, 100}, false},   // past the corner: at the edges exactly
        {{-31, 200}, {-231, 400}, true},     // one unit over the ability control: stays, the ghost shows there
        {{-30, 200}, {-230, 400}, false},    // the edges only touch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.by.x << "," << c.by.y);
        // Puts both controls back, as the drag before may have moved the one under test.
        editor->OnBtnDefaultClicked();
        PointerEventData event;
        pass->OnBeginDrag(event);
        pass->DragBy(c.by);
        // A refused drag leaves the control at its default; the clamped target goes to the ghost
        // instead.
        const glm::vec2 expectedAt = c.ghost ? glm::vec2(-200, 200) : c.at;
        EXPECT_EQ(pass->Position(), expectedAt);
        EXPECT_EQ(pass->_invalidItemPreview->GetSceneObject().IsActiveSelf(), c.ghost);
        if (c.ghost)
            EXPECT_EQ(pass->_invalidItemPreview->anchoredPosition, c.at);
        // Letting go hides the ghost in the refused case too, so it is visible only during a drag.
        pass->OnEndDrag(event);
        EXPECT_FALSE(pass->_invalidItemPreview->GetSceneObject().IsActiveSelf());
    }
}

// 100 x 60 pixels at 2 pixels a unit are 50 x 30 units. Screen y grows downwards and layout y
// upwards, so the result is (-200 + 50, 200 - 30).
TEST_F(LayoutEditor, ThePointersMoveIsTakenInCanvasUnits) {
    editor->OnBtnDefaultClicked();
    Ref<SceneObject> canvasObject = scenes.CreateObject("Canvas");
    Canvas& canvas = canvasObject->AddComponent<Canvas>();
    canvas.SetScreenSize({2560, 1440});  // twice the layout: 2 pixels a unit
    PointerEventData event;
    event.canvas = &canvas;
    event.pressPosition = event.position = {1900, 940};
    pass->OnBeginDrag(event);
    event.position = {2000, 1000};
    event.delta = {100, 60};  // right and down on the screen
    pass->OnDrag(event);
    EXPECT_EQ(pass->Position(), glm::vec2(-150, 170));
}

// Runs the same drag twice, once closed without confirming and once confirmed, and counts the save
// events to tell the two apart.
TEST_F(LayoutEditor, OnlyConfirmStoresAndMovesTheMatchControls) {
    int saves = 0;
    Disposable saved = settings->OnSettingsSaveInputEvent.Subscribe([&] { ++saves; });
    const glm::vec2 stored = settings->SwitchPassBtnPosition();
    editor->OnBtnDefaultClicked();
    Drag(*pass, {-100, 0});
    editor->OnCloseSignalReceived();  // a side panel hid: closes without storing
    Frames(1);
    EXPECT_EQ(settings->SwitchPassBtnPosition(), stored);
    EXPECT_EQ(saves, 0);

    Task<Ref<UIPanel>> open = manager->OpenUIPanelTask("UICustomizeButtonLayoutPanel", false);
    Frames(2);
    EXPECT_EQ(pass->Position(), stored);  // every showing reads the stored places
    editor->OnBtnDefaultClicked();
    // At (-300, 200) the control reaches up to y = 300, exactly where the ability control begins,
    // so the edges only touch and the move is accepted.
    Drag(*pass, {-100, 0});
    editor->OnBtnConfirmClicked();
    Frames(1);
    EXPECT_EQ(settings->SwitchPassBtnPosition(), glm::vec2(-300, 200));
    // Confirming stores both controls, the undragged one at its default place, with a single save
    // event.
    EXPECT_EQ(settings->AbilityBtnPosition(), glm::vec2(-430, 400));
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(Shown("UICustomizeButtonLayoutPanel"));
}

// Reuses the rebinding page only to produce a saved text; the match side is then played by a
// second set of actions.
class NextMatch : public RebindingFixture {};

TEST_F(NextMatch, AFreshActionSetWithTheSavedTextShootsOnTheNewKey) {
    Pick("Shoot");
    Press(Key::K);
    page->SaveChanges();
    const std::string saved = model.Current()->GetUserData().GameSettings.PlayerMapRebindingsJson;

    // What the match does: its own copy of the shipped actions, the saved overrides laid over them.
    std::shared_ptr<InputActionAsset> actions = InputActionAsset::Load(Content::Main().Root() / "input/orvo_controls.yaml");
    // The overrides and the device mask go on before the map is enabled, so the actions start out
    // with the player's keys.
    actions->LoadBindingOverridesFromJson(saved);
    actions->SetBindingMask("Keyboard&Mouse");
    InputAction* shoot = actions->FindAction("Player/Shoot");
    ASSERT_NE(shoot, nullptr);
    actions->FindMap("Player")->Enable();
    int performed = 0;
    // Counts only the performed phase, since a listener can be called for other phases of the same
    // press.
    shoot->AddListener([&](const InputCallbackContext& context) { performed += context.performed() ? 1 : 0; });
    // The times are given by hand. The first update sees the key up, the second sees it down and
    // the third sees it released, so one press must count exactly once. No fixture frames run in
    // between.
    actions->Update(input->Devices(), 1.0);
    input->GetKeyboard().OnKey(static_cast<int>(Key::K), true, false);
    actions->Update(input->Devices(), 1.02);
    input->GetKeyboard().OnKey(static_cast<int>(Key::K), false, false);
    actions->Update(input->Devices(), 1.04);
    EXPECT_EQ(performed, 1);
    // The overridden binding keeps its id although its path now points at the keyboard.
    for (const InputBinding& binding : shoot->Bindings())
        if (binding.id == "shoot-mouse")
            EXPECT_EQ(binding.EffectivePath(), "<Keyboard>/k");
}

// Only the subject and body are encoded; the address keeps its @. In the body, & becomes %26 and =
// becomes %3D, so "&cc=" stays text instead of starting a new field. The final "%232" is an
// encoded # followed by the digit 2.
TEST(SettingsLinks, MailPartsAreEncodedSoThatNoTextAddsFields) {
    EXPECT_EQ(SettingsLinks::MailLink("privacy@example.org", "Delete my account", "id=7&cc=x@y.z\n#2"),
              "mailto:privacy@example.org?subject=Delete%20my%20account&body=id%3D7%26cc%3Dx%40y.z%0A%232");
    // Encoding works on UTF-8 bytes, so the one letter ß becomes two escapes.
    EXPECT_EQ(SettingsLinks::PercentEncode("Straße"), "Stra%C3%9Fe");
    EXPECT_TRUE(UrlOpener::IsMailtoUrl(SettingsLinks::MailLink("a@b.c", "s t", "line\r\nnext")));
    // Open reports a refusal by returning false. A mailto link without an address is refused like
    // a foreign scheme or an empty text.
    for (const char* refused : {"", "file:///etc/passwd", "javascript:alert(1)", "mailto:", "ftp://x.org/a"})
        EXPECT_FALSE(SettingsLinks::Open(refused)) << refused;
}

TEST(SettingsLinks, RequestIdsAreNewLowerCaseGuids) {
    const std::string a = SettingsLinks::NewRequestId(), b = SettingsLinks::NewRequestId();
    EXPECT_NE(a, b);
    ASSERT_EQ(a.size(), 36u);
    // A GUID is 32 hex digits in groups of 8, 4, 4, 4 and 12, which puts the four dashes at 8, 13,
    // 18 and 23 and makes 36 characters. Capital letters aren't in the searched set and would
    // fail.
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(a[i], '-');
        else
            EXPECT_NE(std::string("0123456789abcdef").find(a[i]), std::string::npos) << a;
    }
}

}  // namespace
}  // namespace orvo::test
