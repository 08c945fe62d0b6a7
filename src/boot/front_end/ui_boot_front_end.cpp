#include "boot/front_end/ui_boot_front_end.h"

#include <strings.h>

#include "assets/vfx/fx_manager.h"
#include "assets/vfx/vfx_warmup_runner.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/render/quality/quality_settings.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "foundation/settings/local_game_settings_manager.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/client/online/matchmaking_online.h"
#include "ui/framework/input/ui_input_manager.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/screens/boot/service_locator.h"
#include "ui/screens/customisation/goal_explosion/goal_explosion_visualizer.h"
#include "ui/screens/home/front_end_services.h"
#include "ui/screens/match/front_end.h"

namespace orvo {

namespace {

/// One search through `facade`; its arguments live in the routine's own frame.
Task<MatchInformation> FindPerson(std::weak_ptr<MatchmakingFacadeOnline> facade, std::string queueId,
                                  CancellationToken token) {
    std::shared_ptr<MatchmakingFacadeOnline> live = facade.lock();
    if (!live)
        throw std::runtime_error("The session's matchmaking has stopped");
    co_return co_await live->FindMatch(std::move(queueId), token);
}

/// The session's search for a person, holding its matchmaking only weakly: a search asked for after the
/// session stopped fails with a plain message.
MatchmakingPanel::OnlineSearch OnlineSearchOf(IDataModel& dataModel) {
    std::weak_ptr<MatchmakingFacadeOnline> facade =
        std::dynamic_pointer_cast<MatchmakingFacadeOnline>(dataModel.Matchmaking());
    if (facade.expired())
        return {};
    return [facade](std::string queueId, CancellationToken token) {
        return FindPerson(facade, std::move(queueId), std::move(token));
    };
}

}  // namespace

UIBootFrontEnd::UIBootFrontEnd(SceneManager& scenes) : _scenes(scenes) {}

UIBootFrontEnd::~UIBootFrontEnd() {
    MatchmakingPanel::OnlineMatchmaking() = {};
}

void UIBootFrontEnd::SetBootFrameRate() {
    QualitySettings::SetVSyncCount(0);
    QualitySettings::SetTargetFrameRate(30);
}

void UIBootFrontEnd::EnableAudioBankLoader(const std::string& storageBaseUrl) {
    // The game's banks ship with its content; the storage address only says where remote ones would come
    // from.
    (void)storageBaseUrl;
    _bankLoaderEnabled = true;
}

Task<> UIBootFrontEnd::ReloadSharedScenes() {
    FrontEndServices::FrontEndStage() = nullptr;  // the stadium goes with the other scenes
    std::vector<Scene*> loaded = _scenes.Scenes();
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
        Scene* scene = *it;
        if (!scene->IsPersistent() && strcasecmp(scene->GetName().c_str(), kBootScene) != 0)
            co_await _scenes.UnloadSceneAsync(*scene);
    }
    co_await _scenes.LoadSceneAsync(kSharedScene, LoadSceneMode::Additive);
}

void UIBootFrontEnd::PreloadUI() {
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->Preload();
}

Task<> UIBootFrontEnd::InitializeEffects() {
    if (Ref<FXManager> effects = FXManager::Instance())
        co_await effects->Initialize();
    else
        Log::Warning("boot", "The shared scene has no effects manager; no effect will play");
}

Task<> UIBootFrontEnd::WarmUpEffects(std::function<void(const std::string&)> status) {
    Ref<FXManager> effects = FXManager::Instance();
    if (!effects) {
        co_return;  // said at the start-up
    }
    // The warm-up reports to a stream of its own; boot's status follows it.
    auto forwarded = std::make_shared<Subject<std::string>>();
    Disposable following = forwarded->Subscribe([status](const std::string& key) {
        if (status)
            status(key);
    });
    VfxWarmupRunner::Settings settings;  // the boot's values: label "VFX", 6 a frame, one render each
    settings.vfxLabel = "VFX";
    settings.defaultPoolSize = 1;
    settings.warmupLayerName = "Warmup";
    settings.rtSize = 128;
    settings.itemsPerFrame = 6;
    settings.renderFramesPerItem = 1;
    settings.particleSimSeconds = 0.15f;
    settings.extraFlushFrames = 1;
    co_await VfxWarmupRunner::RunAsync(effects.Get(), forwarded.get(), std::make_shared<ContentWarmupAssets>(),
                                       settings);
}

Task<> UIBootFrontEnd::InitializeSettings() {
    if (Ref<LocalGameSettingsManager> settings = LocalGameSettingsManager::Instance())
        co_await settings->Initialize();
    else
        Log::Warning("boot", "The shared scene has no game settings manager; saved settings do not apply");
}

void UIBootFrontEnd::InitializeUIInput() {
    if (Ref<UIInputManager> input = UIInputManager::Instance())
        input->Initialize();
}

Task<> UIBootFrontEnd::InitializeUI(IDataModel& dataModel, std::function<void()> reboot) {
    Ref<UIManager> manager = UIManager::Instance();
    if (!manager)
        throw std::runtime_error("The shared scene \"Singletons\" has no user-interface manager");
    // The search for a person through the session's matchmaking, for the play button; an offline session
    // has none and plays the computer.
    MatchmakingPanel::OnlineMatchmaking() = OnlineSearchOf(dataModel);
    co_await manager->Initialize(&dataModel, std::move(reboot));
    // The stadium behind the screens, with the squad's figures on its stage; unloaded with the session.
    if (_scenes.GetScene(FrontEnd::kStadiumScene) == nullptr)
        FrontEnd::LoadStadium(_scenes, manager.Get());
}

IPitchController* UIBootFrontEnd::PitchController() {
    Ref<ServiceLocator> locator = ServiceLocator::Instance();
    return locator ? locator->PitchController() : nullptr;
}

void UIBootFrontEnd::InitializeGoalExplosionVisualizer(IDataModel& dataModel) {
    if (IGoalExplosionVisualizer* visualizer = IGoalExplosionVisualizer::Current())
        visualizer->Initialize(&dataModel);
}

void UIBootFrontEnd::OpenUIPanel(const std::string& panelName) {
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->OpenUIPanel(panelName);
}

void UIBootFrontEnd::DeinitializeUI() {
    FrontEndServices::FrontEndStage() = nullptr;
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->Deinitialize().Forget();
}

void UIBootFrontEnd::StopAllAudio() {
    AudioSystem::Main().StopAll();
}

}  // namespace orvo
