// The pages a development build's debug menu carries, built over the running session: the home-screen
// entries, "Metagame", the match pages, "Pitch Greybox", "UI" and "Asset Debug". The match pages without
// entries of their own are left off the menu: a button would lead to an empty panel. They are built again, in
// the same order, whenever the session's model changes (a reboot), and the heat-map page comes and goes with
// the match's heat map.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "debug/pages/debug_home_pages.h"
#include "debug/pages/debug_match_pages.h"
#include "debug/pages/debug_metagame.h"
#include "debug/pages/debug_multiplayer.h"

namespace orvo {

class DebugMenu;
class IDataModel;

struct DebugPagesContext {
    /// The running session's model (null between sessions).
    std::function<IDataModel*()> dataModel;
    /// The session's reboot; none leaves "Reboot" without effect.
    std::function<void()> reboot;
    /// The session's latency sampler, when it has one.
    DebugMetagame::SamplerSource samplers;
    /// The home screen's multiplayer button and local multiplayer flow; either may be absent.
    DebugHomeScreen::Callback showMPButton, localMPFlow;
    /// Where the heat-map page finds the match's heat map; the match's own locator when empty.
    std::function<ai::IHeatmap*()> heatmap;
    /// The device's universal time, which the debug clock's offsets are taken from; the system's when empty.
    std::function<DateTime()> deviceClock;
};

/// Also the front end's switches (`DebugSwitches::FrontEnd`) while its pages are built.
class DebugPages : public IDebugFrontEndSwitches {
public:
    explicit DebugPages(DebugPagesContext context);
    ~DebugPages() override;
    DebugPages(const DebugPages&) = delete;
    DebugPages& operator=(const DebugPages&) = delete;

    /// Builds every page on `menu` (once Init-ed).
    void Init(DebugMenu& menu);
    /// Removes every page's elements.
    void DeInit();
    /// Each frame: rebuilds the pages for a new session, and the heat-map page for a new match.
    void Update();

    DebugMetagame* Metagame() const { return _metagame.get(); }
    DebugMultiplayer* Multiplayer() const { return _multiplayer.get(); }
    DebugAIMP* AIMP() const { return _aimp.get(); }
    DebugBaselayerVFXMP* BaselayerVFX() const { return _vfx.get(); }
    DebugCameraShake* CameraShake() const { return _cameraShake.get(); }
    DebugHeatmapMP* Heatmap() const { return _heatmapPage.get(); }
    DebugHomeScreen* Home() const { return _home.get(); }
    DebugPitchGreybox* PitchGreybox() const { return _pitch.get(); }
    DebugUI* UI() const { return _ui.get(); }
    DebugAssetTracking* AssetTracking() const { return _assets.get(); }
    /// Every page, in the order their buttons sit on the root panel.
    std::vector<BaseDebugPanel*> All() const;

    DebugGameMode GameModeOnPlay() const override;
    std::string RoomCode() const override;
    bool AwayTeamInSinglePlayer() const override;
    float PitchSizeMultiplier() const override;
    bool DisplayDebugInputBindings() const override;
    bool ShowMPButton() const override;
    bool LocalMultiplayerFlow() const override;

private:
    void Build();
    void RebuildHeatmapPage(ai::IHeatmap* heatmap);
    IDataModel* Model() const;
    ai::IHeatmap* CurrentHeatmap() const;

    DebugPagesContext _context;
    DebugMenu* _menu = nullptr;
    IDataModel* _builtFor = nullptr;
    ai::IHeatmap* _heatmapShown = nullptr;
    std::unique_ptr<DebugHomeScreen> _home;
    std::unique_ptr<DebugMetagame> _metagame;
    std::unique_ptr<DebugMultiplayer> _multiplayer;
    std::unique_ptr<DebugAIMP> _aimp;
    std::unique_ptr<DebugBaselayerVFXMP> _vfx;
    std::unique_ptr<DebugCameraShake> _cameraShake;
    std::unique_ptr<DebugPitchGreybox> _pitch;
    std::unique_ptr<DebugUI> _ui;
    std::unique_ptr<DebugAssetTracking> _assets;
    std::unique_ptr<DebugHeatmapMP> _heatmapPage;
};

}  // namespace orvo
