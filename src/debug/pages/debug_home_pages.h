// The debug menu's home-screen entries (on the root panel itself), "Pitch Greybox" (a size multiplier for the
// pitch), "UI" (a platform HUD screen and a switch for showing input bindings) and "Asset Debug" (the asset
// tracking page), with the HUD screen the "UI" page opens.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "debug/base_debug_panel.h"
#include "engine/core/disposable.h"
#include "foundation/prefs/pref.h"
#include "ui/framework/panels/ui_panel.h"

namespace orvo {

class AssetManager;

class DebugHomeScreen : public BaseDebugPanel {
public:
    using Callback = std::function<void(bool)>;

    /// Either callback may be absent; an absent one is not called.
    DebugHomeScreen(Callback mpButtonToggle, Callback localMPFlowToggle);
    /// Adds the rows to the root panel, after what is already there.
    void Init(DebugMenu& menu) override;

    void OnShowMPButtonToggle(int id, bool value);
    void OnLocalMPFlowToggle(int id, bool value);
    void OnBenchmarkButtonPressed(int id);
    bool ShowMPButton() const { return _debugPrefShowMPButton && _debugPrefShowMPButton->GetBool(); }
    bool LocalMPFlow() const { return _debugPrefLocalMPFlow && _debugPrefLocalMPFlow->GetBool(); }

private:
    std::optional<Pref> _debugPrefShowMPButton, _debugPrefLocalMPFlow;
    Callback _mpButtonToggle, _localMPFlowToggle;
};

class DebugPitchGreybox : public BaseDebugPanel {
public:
    static constexpr const char* kPanelName = "Pitch Greybox";

    void Init(DebugMenu& menu) override;
    /// The stored multiplier while "UseDebugPitchSize" is on, otherwise 1.
    float DebugPitchSize() const;
    void OnPitchSizeChange(int id, float value);
    void OnUsePitchSizeChange(int id, bool value);

private:
    std::optional<Pref> _debugPitchSize, _useDebugPitchSize;
};

class DebugUI : public BaseDebugPanel {
public:
    static constexpr const char* kPanelName = "UI";
    static constexpr const char* kPlatformHUDScreen = "UIDebugPlatformHUD";

    void Init(DebugMenu& menu) override;
    bool DisplayDebugInputBindings() const;
    /// Opens the platform HUD screen (on) or closes it (off); nothing without a user interface.
    void TogglePlatformHUD(bool isOn);
    void OnDisplayDebugInputBindings(int id, bool value);

private:
    std::optional<Pref> _displayDebugInputBindings;
};

/// The screen the "UI" page opens: a strip naming the platform and the input devices in use.
class DebugPlatformHUD : public UIPanel {
public:
    std::string GetPanelName() const override { return "UIDebugPlatformHUD"; }

private:
    ORVO_TYPE(DebugPlatformHUD, UIPanel);
};

class DebugAssetTracking : public BaseDebugPanel {
public:
    static constexpr const char* kPanelName = "Asset Debug";

    static constexpr std::size_t kMaxListed = 40;

    void Init(DebugMenu& menu) override;
    void DeInit() override;
    /// Removes the rows listed in the element list and empties it.
    void ClearElements();
    /// Lists the assets in use (the first 40, by key) with their counts of uses, under a "Refresh" button.
    void ListAssets();
    AssetManager* Assets() const { return _assetManager; }
    std::vector<int>& ElementIds() { return _elementIds; }

private:
    std::vector<int> _elementIds;
    AssetManager* _assetManager = nullptr;
    Disposable _openedSubscription;
};

}  // namespace orvo
