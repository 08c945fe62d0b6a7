/*
 * Builds debug menu rows whose values live in stored preferences, and opens or closes screens
 * through the UI manager. Each page's Init creates its preferences before the rows that show them,
 * and sets up navigation once the rows are in place. Accessors fall back to a fixed answer while a
 * preference does not exist yet. The asset page differs in that its rows are thrown away and
 * rebuilt from the asset manager's usage counts each time it is listed.
 */
#include "debug/pages/debug_home_pages.h"

#include <fmt/format.h>

#include "assets/asset_management/asset_management_facade.h"
#include "assets/asset_management/asset_manager.h"
#include "debug/debug_menu.h"
#include "engine/core/log.h"
#include "engine/core/task.h"
#include "ui/framework/manager/ui_manager.h"

namespace orvo {

ORVO_REGISTER(DebugPlatformHUD) {}

namespace {

constexpr float kToggleShare = DebugMenu::kDefaultToggleLabelPerc;

/// Opens a screen; one this build cannot make is named in the log and changes nothing, rather than reaching
/// the error screen as an unhandled failure.
void OpenScreen(UIManager& ui, std::string name) {
    // The lambda captures nothing and takes the manager and name as parameters, because parameters
    // are copied into the coroutine's frame. The lambda object itself is gone after this
    // statement, so captures would dangle once the coroutine resumed from a suspension.
    [](Ref<UIManager> manager, std::string screen) -> Task<> {
        try {
            if (UIManager* live = manager.Get())
                co_await live->OpenUIPanelTask(screen, false);
        } catch (const std::exception& error) {
            // The catch has to sit inside the coroutine: the task is forgotten, so no caller waits
            // to receive the exception.
            Log::Warning("debug", "The screen {} cannot be opened: {}", screen, error.what());
        }
    }(Ref<UIManager>(&ui), std::move(name))
                                               .Forget();
}

}  // namespace

// Home-screen entries

DebugHomeScreen::DebugHomeScreen(Callback mpButtonToggle, Callback localMPFlowToggle)
    : _mpButtonToggle(std::move(mpButtonToggle)), _localMPFlowToggle(std::move(localMPFlowToggle)) {}

void DebugHomeScreen::Init(DebugMenu& menu) {
    BaseDebugPanel::Init(menu);
    // These rows go on the menu's root panel, so this page makes no panel of its own and uses the
    // root's id throughout.
    const int root = menu.RootPanelId();
    _debugPrefShowMPButton = Pref::CreateBool("DebugPrefShowMPButton", false);
    _debugPrefLocalMPFlow = Pref::CreateBool("DebugPrefEnableLocalMPFlow", false);
    // The listener is told the stored value now, so it starts from the saved state rather than
    // waiting for the first toggle.
    if (_localMPFlowToggle)
        _localMPFlowToggle(_debugPrefLocalMPFlow->GetBool());
    menu.AddToggle(
        root, _debugPrefShowMPButton->GetBool(), [this](int id, bool on) { OnShowMPButtonToggle(id, on); }, this,
        "Show MP Button", kToggleShare);
    menu.AddToggle(
        root, _debugPrefLocalMPFlow->GetBool(), [this](int id, bool on) { OnLocalMPFlowToggle(id, on); }, this,
        "Enable Local Multiplayer Flow", kToggleShare);
    menu.AddButton(root, "Enter Benchmark", true, [this](int id) { OnBenchmarkButtonPressed(id); }, this);
    // Comes after the last row so that navigation is set up with the new rows present.
    menu.SetupPanelNavigation(root);
}

void DebugHomeScreen::OnShowMPButtonToggle(int, bool value) {
    // The preference is written before the callback runs, so a listener that asks ShowMPButton
    // gets the new value.
    _debugPrefShowMPButton->SetBool(value);
    if (_mpButtonToggle)
        _mpButtonToggle(value);
}

void DebugHomeScreen::OnLocalMPFlowToggle(int, bool value) {
    _debugPrefLocalMPFlow->SetBool(value);
    if (_localMPFlowToggle)
        _localMPFlowToggle(value);
}

void DebugHomeScreen::OnBenchmarkButtonPressed(int) {
    // The name must stay equal to DebugBenchmarkScreen::kScreenName; it is repeated here as a
    // literal. Without a UI manager the press does nothing.
    if (Ref<UIManager> ui = UIManager::Instance())
        OpenScreen(*ui, "UIBenchmark");
}

// Pitch Greybox

void DebugPitchGreybox::Init(DebugMenu& menu) {
    BaseDebugPanel::Init(menu);
    CreateButtonAndPanel(kPanelName);
    _debugPitchSize = Pref::CreateFloat("DebugPitchSize", 1);
    _useDebugPitchSize = Pref::CreateBool("UseDebugPitchSize", false);
    menu.AddToggle(
        _panelID, _useDebugPitchSize->GetBool(), [this](int id, bool on) { OnUsePitchSizeChange(id, on); }, this,
        "Use Pitch Size Multiplier", kToggleShare);
    menu.AddSlider(
        _panelID, 0.5f, _debugPitchSize->GetFloat(), 3, 2, [this](int id, float value) { OnPitchSizeChange(id, value); },
        this, "Pitch Size Multiplier", DebugMenu::kDefaultLabelPerc);
    SetupNavigation();
}

float DebugPitchGreybox::DebugPitchSize() const {
    // Two preferences decide the result: with 2 stored, the answer is 1 while the switch is off
    // and 2 while it is on. Before Init neither exists and the answer is 1.
    if (!_useDebugPitchSize || !_useDebugPitchSize->GetBool() || !_debugPitchSize)
        return 1;
    return _debugPitchSize->GetFloat();
}

void DebugPitchGreybox::OnPitchSizeChange(int, float value) {
    // The multiplier is saved even while the switch is off; it then takes effect once the switch
    // is turned on.
    _debugPitchSize->SetFloat(value);
}

void DebugPitchGreybox::OnUsePitchSizeChange(int, bool value) {
    _useDebugPitchSize->SetBool(value);
}

// UI

void DebugUI::Init(DebugMenu& menu) {
    BaseDebugPanel::Init(menu);
    CreateButtonAndPanel(kPanelName);
    _displayDebugInputBindings = Pref::CreateBool("DisplayDebugInputBindings", false);
    // This row starts off on every Init, since the HUD's state is not stored; the bindings row
    // below starts from its preference.
    menu.AddToggle(
        _panelID, false, [this](int, bool on) { TogglePlatformHUD(on); }, this,
        "Toggle Platform Specific HUD (Mobile & Console Only)", kToggleShare);
    menu.AddToggle(
        _panelID, _displayDebugInputBindings->GetBool(),
        [this](int id, bool on) { OnDisplayDebugInputBindings(id, on); }, this, "Display Debug Input Bindings",
        kToggleShare);
    SetupNavigation();
}

bool DebugUI::DisplayDebugInputBindings() const {
    return _displayDebugInputBindings && _displayDebugInputBindings->GetBool();
}

void DebugUI::TogglePlatformHUD(bool isOn) {
    Ref<UIManager> ui = UIManager::Instance();
    if (!ui)
        return;
    // Opening runs as a forgotten task that logs its own failures, while closing is a direct call
    // whose refusal is caught below. Only UIManagerError is treated as a refusal; other exceptions
    // pass on to the caller.
    if (isOn) {
        OpenScreen(*ui, kPlatformHUDScreen);
        return;
    }
    try {
        ui->CloseUIPanel(kPlatformHUDScreen);
    } catch (const UIManagerError& error) {
        // Under another panel of its kind: it stays, as the user interface's own rules say.
        Log::Info("debug", "The platform HUD stays open: {}", error.what());
    }
}

void DebugUI::OnDisplayDebugInputBindings(int, bool value) {
    _displayDebugInputBindings->SetBool(value);
}

// Asset Debug

void DebugAssetTracking::Init(DebugMenu& menu) {
    BaseDebugPanel::Init(menu);
    CreateButtonAndPanel(kPanelName);
    // Ids left from an earlier Init are dropped here, so the first listing does not try to remove
    // them.
    _elementIds.clear();
    // The cast gives null when the facade is some other kind of manager; ListAssets then shows a
    // single explanatory label in place of the counts.
    _assetManager = dynamic_cast<AssetManager*>(&AssetManagementFacade::Instance());
    // The list is read when the page opens, and again on "Refresh".
    _openedSubscription = menu.OnPanelOpened.Subscribe([this](int id) {
        // The event carries the id of whichever panel opened, so openings of other pages are
        // filtered out here.
        if (id == _panelID && _isPanelCreated)
            ListAssets();
    });
}

void DebugAssetTracking::DeInit() {
    // The handler captures this page, so the subscription ends before the rest of the page is
    // taken down.
    _openedSubscription.Dispose();
    _elementIds.clear();
    BaseDebugPanel::DeInit();
}

void DebugAssetTracking::ListAssets() {
    if (!_debugMenu || !_isPanelCreated)
        return;
    // The old rows go first, or each refresh would add a second list below the last. The "Refresh"
    // button is among the recorded ids and is rebuilt with them.
    ClearElements();
    _elementIds.push_back(_debugMenu->AddButton(_panelID, "Refresh", true, [this](int) { ListAssets(); }, this));
    if (!_assetManager) {
        _elementIds.push_back(_debugMenu->AddLabel(_panelID, "This build's assets come from another manager.", this));
        SetupNavigation();
        return;
    }
    const auto& uses = _assetManager->UsageCounts();
    _elementIds.push_back(_debugMenu->AddLabel(_panelID, fmt::format("{} assets in use", uses.size()), this));
    std::size_t listed = 0;
    for (const auto& [key, count] : uses) {
        // The count is compared before it is raised, so the closing label appears only when there
        // is an entry past the limit: 40 assets give 40 rows, while 41 give 40 rows and "... and 1
        // more".
        if (listed++ == kMaxListed) {
            _elementIds.push_back(
                _debugMenu->AddLabel(_panelID, fmt::format("... and {} more", uses.size() - kMaxListed), this));
            break;
        }
        _elementIds.push_back(_debugMenu->AddLabel(_panelID, key.ToString(), this,
                                                   fmt::format("{} use{}", count, count == 1 ? "" : "s"), 20));
    }
    // The rows have just been replaced, so navigation is set up again for the new ones.
    SetupNavigation();
}

void DebugAssetTracking::ClearElements() {
    if (!_debugMenu)
        return;
    // Only rows whose ids were recorded are removed, so a row added in ListAssets must have its id
    // pushed to the list to be cleared next time.
    for (int id : _elementIds)
        _debugMenu->RemoveElement(id);
    _elementIds.clear();
}

}  // namespace orvo
