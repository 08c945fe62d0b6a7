// A user-interface scene for the framework's tests: the manager with its six parents, the input manager,
// a data model over the small fixture configuration, analytics that record transitions, and templates that
// the test makes in code, delivered by an asset facade that counts its loads.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/input/input_system.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/prefs_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/fixture/meta_fixture.h"
#include "support/null_asset_facade.h"
#include "foundation/blackboard/blackboard.h"
#include "ui/framework/input/ui_input_manager.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/popup/ui_generic_popup.h"
#include "ui/framework/widgets/ui_click_target.h"

namespace orvo::test {

/// A panel that answers with an authored name and counts its shows, hides and model updates.
class TestPanel : public UIPanel {
public:
    std::string GetPanelName() const override { return name; }
    void ShowUI() override {
        ++shows;
        UIPanel::ShowUI();
    }
    void HideUI() override {
        ++hides;
        UIPanel::HideUI();
    }
    void UpdateUI(const IReadMetaGameModel&) override { ++updates; }
    std::string name;
    int shows = 0, hides = 0, updates = 0;
    ORVO_TYPE(TestPanel, UIPanel);
};

struct Transition {
    std::string type, from, to;
    bool operator==(const Transition&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Transition& t) {
    return out << "(" << t.type << ", " << t.from << ", " << t.to << ")";
}

class RecordingAnalytics final : public IAnalytics {
public:
    void SendEvent(const std::string&, const std::map<std::string, std::string>&) override {}
    std::string GetAnalyticsId() override { return "test"; }
    void SendScreenTransitionEvent(const std::string& type, const std::string& from, const std::string& to) override {
        transitions.push_back({type, from, to});
    }
    std::vector<Transition> transitions;
};

/// The data model's read side over the fixture player; Ops runs commands on it and publishes the result.
class FixtureDataModel final : public IDataModel, public IDataModelOperations {
public:
    FixtureDataModel() : _current(std::make_shared<const MetaGameModel>(fixture.model)) {}
    MetaModelSnapshot Current() const override { return _current.Value(); }
    Observable<MetaModelSnapshot> Updates() const override { return _current.AsObservable(); }
    const IConfigSource& Configs() const override { return *fixture.configs; }
    IDataModelOperations& Ops() override { return *this; }
    IAnalytics& Analytics() override { return analytics; }
    bool HasConfigChanged() const override { return false; }
    void StartMatch(const std::string&, bool) override {}
    Task<> EndMatch(PlayerEndMatchStats, std::string, bool) override { co_return; }
    Task<> SyncUserData() override { co_return; }
    Task<> SetDataCollectionData(DataCollectionPopupResults) override { co_return; }
    const std::string& EnvironmentName() const override { return _environment; }
    std::shared_ptr<AdProviderMock> RewardedAds() const override { return ads; }
    bool Run(std::shared_ptr<IModelCommand> command) override {
        try {
            fixture.Run(*command);
        } catch (const std::exception&) {
            return false;
        }
        Publish();
        return true;
    }
    /// Publishes the fixture's model as it is now.
    void Publish() { _current.SetValue(std::make_shared<const MetaGameModel>(fixture.model)); }

    MetaFixture fixture;
    RecordingAnalytics analytics;
    std::shared_ptr<AdProviderMock> ads = std::make_shared<AdProviderMock>();

private:
    ReactiveProperty<MetaModelSnapshot> _current;
    std::string _environment = "Test";
};

/// Delivers templates made by the test; a name without one loads nothing.
class TemplateAssets final : public testsupport::NullAssetFacade {
public:
    Task<std::shared_ptr<void>> LoadAsset(AssetKey key, AssetType, CancellationToken) override {
        ++loads[key.ToString()];
        auto found = templates.find(key.ToString());
        co_return found != templates.end() ? std::static_pointer_cast<void>(found->second) : nullptr;
    }
    std::map<std::string, std::shared_ptr<SceneObject>> templates;
    std::map<std::string, int> loads;
};

/// A folder of one world's own, removed with it; named for the process, since tests run side by side.
struct WorldFolder {
    WorldFolder() {
        static int made = 0;
        path = std::filesystem::temp_directory_path() / fmt::format("orvo-ui-world-{}-{}", ::getpid(), made++);
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~WorldFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

struct UIWorld {
    UIWorld() {
        // The canvas size is process-wide and a window's last frame leaves its own (1560 x 720 at 2340 x 1080):
        // a world begins on the default canvas whatever ran before, and leaves the size as it found it.
        RectTransform::SetCanvasSize({1280, 720});
        // The player's preferences of this world alone: the process's own store lives on from test to test.
        PrefsStore::SetMain(&_prefs);
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
        Ref<SceneObject> root = scenes.CreateObject("UI");
        for (const char* name : {"HUD", "Screens", "Popups", "Notifications", "NavBars", "AdModals"}) {
            Ref<SceneObject> parent = scenes.CreateObject(name);
            parent->SetParent(root.Get(), false);
            parents.push_back(parent.Get());
        }
        manager = &root->AddComponent<UIManager>();
        manager->_HUDParent = Ref<SceneObject>(parents[0]);
        manager->_ScreenParent = Ref<SceneObject>(parents[1]);
        manager->_PopupParent = Ref<SceneObject>(parents[2]);
        manager->_NotificationParent = Ref<SceneObject>(parents[3]);
        manager->_NavBarParent = Ref<SceneObject>(parents[4]);
        manager->_AdModalParent = Ref<SceneObject>(parents[5]);
        manager->_modalNames.clear();
        manager->SetAssets(&assets);
        tweens = TweenRunner::Main().AttachTo(scheduler);
    }
    ~UIWorld() {
        tweens.Dispose();
        TweenRunner::Main().KillAll();
        scenes.UnloadAll();
        input.reset();
        pump.reset();
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
        PrefsStore::SetMain(nullptr);
        RectTransform::SetCanvasSize(_canvasBefore);
    }

    /// Real devices from SDL events (the keyboard, the mouse and any virtual gamepad) and the input manager
    /// over the shipped actions; before Start.
    void StartInput() {
        pump = std::make_unique<EventPump>();
        input = std::make_unique<InputSystem>(*pump);
        pump->PumpEvents();
        Ref<SceneObject> object = scenes.CreateObject("UIInput");
        inputManager = &object->AddComponent<UIInputManager>();
        inputManager->SetInputSystem(input.get());
        inputManager->Initialize();
    }

    /// Starts the manager; returns once its Initialize task completed.
    void Start() {
        Task<> started = manager->Initialize(&model, [this] { ++reboots; });
        Frames(2);
        ASSERT_TRUE(started.IsCompleted());
        started.Result();
    }

    /// A template whose root carries a panel of type T with that type and name.
    template <typename T>
    T& AddPanelOf(const std::string& name, PanelType type) {
        std::shared_ptr<SceneObject> root = SceneObject::MakeDetached(name);
        auto& panel = root->AddComponent<T>();
        panel.m_PanelType = type;
        panel.m_EnableInputShortcuts = false;
        assets.templates[name] = root;
        return panel;
    }

    /// The generic popup's template ("UIPopupGeneric") with its three buttons and its header line.
    void AddGenericPopup() {
        std::shared_ptr<SceneObject> root = SceneObject::MakeDetached("UIPopupGeneric");
        auto& popup = root->AddComponent<UIGenericPopup>();
        popup.m_PanelType = PanelType::PopupWindow;
        popup.m_EnableInputShortcuts = false;
        for (auto [name, field] : {std::pair{"Close", &UIGenericPopup::_closeButton},
                                   std::pair{"Confirm", &UIGenericPopup::_confirmButton},
                                   std::pair{"Cancel", &UIGenericPopup::_cancelButton}}) {
            std::shared_ptr<SceneObject> button = SceneObject::MakeDetached(name);
            button->AddComponent<UIClickTarget>();
            button->SetParent(root.get(), false);
            popup.*field = Ref<SceneObject>(button.get());
        }
        std::shared_ptr<SceneObject> header = SceneObject::MakeDetached("Header");
        header->SetParent(root.get(), false);
        popup._headerLine = Ref<SceneObject>(header.get());
        assets.templates["UIPopupGeneric"] = root;
    }

    /// A template whose root carries a TestPanel of that type and name.
    TestPanel& AddPanel(const std::string& name, PanelType type, bool stackable = true) {
        std::shared_ptr<SceneObject> root = SceneObject::MakeDetached(name);
        auto& panel = root->AddComponent<TestPanel>();
        panel.name = name;
        panel.m_PanelType = type;
        panel.m_IsStackable = stackable;
        panel.m_EnableInputShortcuts = false;
        assets.templates[name] = root;
        return panel;
    }

    /// Opens and runs frames until the open completed; returns the opened panel (null for none).
    TestPanel* Open(const std::string& name, bool clear = false) {
        Task<Ref<UIPanel>> open = manager->OpenUIPanelTask(name, clear);
        for (int i = 0; i < 5 && !open.IsCompleted(); ++i)
            Frames(1);
        EXPECT_TRUE(open.IsCompleted()) << name;
        return dynamic_cast<TestPanel*>(open.Result().Get());
    }
    TestPanel* Cached(const std::string& name) const {
        return dynamic_cast<TestPanel*>(manager->FindCachedPanel(name));
    }
    bool Shown(const std::string& name) const {
        UIPanel* panel = manager->FindCachedPanel(name);
        return panel != nullptr && panel->GetSceneObject().IsActiveSelf();
    }

    void Frames(int count, double seconds = 1.0 / 60) {
        for (int i = 0; i < count; ++i) {
            clock.BeginFrame(seconds);
            if (pump)
                pump->PumpEvents();
            scheduler.RunFrameStart();
            scenes.RunStarts();
            scenes.RunUpdates();
            scenes.RunLateUpdates();
            scheduler.RunEndOfFrame();
            scenes.FlushDestroyed();
        }
    }

    WorldFolder _prefsFolder;
    PrefsStore _prefs{_prefsFolder.path / "prefs.json"};
    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    std::unique_ptr<EventPump> pump;
    std::unique_ptr<InputSystem> input;
    SceneManager scenes;
    UIInputManager* inputManager = nullptr;
    TemplateAssets assets;
    FixtureDataModel model;
    std::vector<SceneObject*> parents;
    UIManager* manager = nullptr;
    Disposable tweens;
    int reboots = 0;
    glm::vec2 _canvasBefore = RectTransform::CanvasSize();
};

class UIFixture : public ::testing::Test, public UIWorld {};

}  // namespace orvo::test
