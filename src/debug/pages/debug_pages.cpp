/*
 * Owns the debug pages and ties their lifetime to the session's model. Init stores the menu and
 * Build creates the pages. Each call of Update compares the current model and heatmap with those
 * last built for, and rebuilds all pages or only the heatmap page. The getters answer from the
 * pages and fall back to fixed defaults while these do not exist.
 */
#include "debug/pages/debug_pages.h"

#include "debug/debug_menu.h"
#include "match/ai/heatmap/i_heatmap.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/cosmetic_configs.h"

namespace orvo {

DebugPages::DebugPages(DebugPagesContext context) : _context(std::move(context)) {}

DebugPages::~DebugPages() {
    DeInit();
}

IDataModel* DebugPages::Model() const {
    return _context.dataModel ? _context.dataModel() : nullptr;
}

// A supplier in the context wins even when it returns null; the locator is asked only when there
// is no supplier.
ai::IHeatmap* DebugPages::CurrentHeatmap() const {
    return _context.heatmap ? _context.heatmap() : ai::HeatmapLocator::Current();
}

// The order is that of creation, which DeInit walks backwards. Pages not built are left out, so
// callers need no null checks.
std::vector<BaseDebugPanel*> DebugPages::All() const {
    std::vector<BaseDebugPanel*> pages{_home.get(), _metagame.get(), _multiplayer.get(), _aimp.get(),
                                       _vfx.get(),  _cameraShake.get()};
    pages.insert(pages.end(), {_pitch.get(), _ui.get(), _assets.get(), _heatmapPage.get()});
    std::erase(pages, nullptr);
    return pages;
}

void DebugPages::Init(DebugMenu& menu) {
    DeInit();
    _menu = &menu;
    Build();
}

void DebugPages::Build() {
    if (!_menu || !_menu->IsInited())
        return;
    IDataModel* model = Model();
    // Remembered so that Update can tell by pointer when the session has changed.
    _builtFor = model;
    std::vector<std::string> celebrations;
    if (model) {
        for (const auto& celebration : model->Configs().GetAll<GoalCelebrationConfig>())
            celebrations.push_back(celebration->Id);
    }
    _home = std::make_unique<DebugHomeScreen>(_context.showMPButton, _context.localMPFlow);
    _metagame = std::make_unique<DebugMetagame>([this] { return Model(); }, _context.reboot, _context.samplers,
                                                _context.deviceClock);
    _multiplayer = std::make_unique<DebugMultiplayer>();
    _aimp = std::make_unique<DebugAIMP>();
    _vfx = std::make_unique<DebugBaselayerVFXMP>(std::move(celebrations));
    _cameraShake = std::make_unique<DebugCameraShake>();
    _pitch = std::make_unique<DebugPitchGreybox>();
    _ui = std::make_unique<DebugUI>();
    _assets = std::make_unique<DebugAssetTracking>();
    for (BaseDebugPanel* page : All())
        page->Init(*_menu);
    // Registered once the pages are initialised, since the getters read from them.
    DebugSwitches::SetFrontEnd(this);
    _heatmapShown = nullptr;
    // Comes after the other pages because this one can be replaced on its own while they stay.
    RebuildHeatmapPage(CurrentHeatmap());
}

void DebugPages::DeInit() {
    // Another instance may have registered since, so only this one's own entry is cleared.
    if (DebugSwitches::FrontEnd() == this)
        DebugSwitches::SetFrontEnd(nullptr);
    // Newest first, so that each page's rows go before what they were placed after.
    std::vector<BaseDebugPanel*> pages = All();
    // All pages are taken down before the first is destroyed. With none built the loop does
    // nothing, which Init relies on for its first call.
    for (auto page = pages.rbegin(); page != pages.rend(); ++page)
        (*page)->DeInit();
    _heatmapPage.reset();
    _assets.reset();
    _ui.reset();
    _pitch.reset();
    _cameraShake.reset();
    _vfx.reset();
    _aimp.reset();
    _multiplayer.reset();
    _metagame.reset();
    _home.reset();
    _builtFor = nullptr;
    _heatmapShown = nullptr;
}

DebugGameMode DebugPages::GameModeOnPlay() const {
    DebugMatchConfig* config = _multiplayer ? _multiplayer->MatchConfigOverride() : nullptr;
    return config ? config->CurrentMode() : DebugMatchConfig::DefaultMode;
}

std::string DebugPages::RoomCode() const {
    DebugMatchConfig* config = _multiplayer ? _multiplayer->MatchConfigOverride() : nullptr;
    return config ? config->CurrentRoomCode() : std::string();
}

bool DebugPages::AwayTeamInSinglePlayer() const {
    return _multiplayer && _multiplayer->AwayTeamInSinglePlayer();
}

float DebugPages::PitchSizeMultiplier() const {
    return _pitch ? _pitch->DebugPitchSize() : 1.0f;
}

bool DebugPages::DisplayDebugInputBindings() const {
    return _ui && _ui->DisplayDebugInputBindings();
}

bool DebugPages::ShowMPButton() const {
    return _home && _home->ShowMPButton();
}

bool DebugPages::LocalMultiplayerFlow() const {
    return _home && _home->LocalMPFlow();
}

void DebugPages::RebuildHeatmapPage(ai::IHeatmap* heatmap) {
    if (_heatmapPage) {
        _heatmapPage->DeInit();
        _heatmapPage.reset();
    }
    // Stored even when null, so Update does not come back here until the heatmap changes again.
    _heatmapShown = heatmap;
    if (!heatmap || !_menu)
        return;
    _heatmapPage = std::make_unique<DebugHeatmapMP>(heatmap);
    _heatmapPage->Init(*_menu);
}

void DebugPages::Update() {
    if (!_menu || !_menu->IsInited())
        return;
    if (Model() != _builtFor) {
        DebugMenu* menu = _menu;
        DeInit();
        _menu = menu;
        Build();
        // Build has already dealt with the heatmap page, so the check below is not needed.
        return;
    }
    if (ai::IHeatmap* heatmap = CurrentHeatmap(); heatmap != _heatmapShown)
        RebuildHeatmapPage(heatmap);
}

}  // namespace orvo
