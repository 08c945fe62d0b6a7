#include "ui/screens/match/front_end.h"

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/loc/localization_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "metagame/client/online/matchmaking_online.h"
#include "metagame/client/online/metagame_session_online.h"
#include "metagame/client/session/metagame_session_offline.h"
#include "ui/framework/input/ui_input_manager.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/screens/home/service_locator.h"

namespace orvo {

FrontEnd::FrontEnd(SceneManager& scenes, IDataModel& dataModel) : _scenes(scenes) {
    _scene = &scenes.LoadScene(kStadiumScene, LoadSceneMode::Additive);
    scenes.SetActiveScene(*_scene);
    for (const auto& root : _scene->RootObjects())
        if (root->GetName() == "Stage")
            _stage = Ref<SceneObject>(root.get());
    ServiceLocator::FrontEndStage() = _stage.Get();
    _uiRoot = Content::Main().Instantiate(kUIRoot, nullptr, &scenes);
    Ref<UIManager> manager = UIManager::Instance();
    if (!manager)
        throw std::runtime_error("The user interface's root has no panel manager");
    if (Ref<UIInputManager> input = UIInputManager::Instance())
        input->Initialize();  // the "UI" actions the panels' shortcuts listen to
    // The stadium gives way to the match scene while a match is played.
    manager->_pitchLobbyCameraObject = _stage;
    manager->Preload();
    _routines.Start(Open(dataModel));
}

FrontEnd::~FrontEnd() {
    _routines.StopAll();
    ServiceLocator::FrontEndStage() = nullptr;
    if (_scene != nullptr)
        _scenes.UnloadScene(*_scene);
}

UIManager* FrontEnd::Manager() const {
    return UIManager::Instance().Get();
}

Task<> FrontEnd::Open(IDataModel& dataModel) {
    // The screens' texts; boot has read them already when it ran before.
    if (!LocalizationSystem::Main().IsInitialized())
        co_await LocalizationSystem::Main().InitializeAsync();
    Ref<UIManager> manager = UIManager::Instance();
    co_await manager->Initialize(&dataModel, [] { Log::Warning("FrontEnd", "A reboot was asked for."); });
    co_await manager->OpenUIPanelTask("UIHomeScreen", true);
    _ready = true;
    Log::Info("FrontEnd", "The home screen is open");
}

FrontEndHost::FrontEndHost(SceneManager& scenes, std::function<std::shared_ptr<IDataModel>()> dataModel,
                           std::function<MatchmakingPanel::OnlineSearch()> onlineSearch) {
    _waiting = Scheduler::Main().OnFrameStart(
        [this, &scenes, dataModel = std::move(dataModel), onlineSearch = std::move(onlineSearch)] {
            if (_frontEnd)
                return;
            _model = dataModel();
            if (!_model)
                return;
            MatchmakingPanel::OnlineMatchmaking() =
                onlineSearch ? onlineSearch() : MatchmakingPanel::OnlineSearch();
            _frontEnd = std::make_unique<FrontEnd>(scenes, *_model);
        });
}

FrontEndHost::~FrontEndHost() {
    _waiting.Dispose();
    _frontEnd.reset();
    MatchmakingPanel::OnlineMatchmaking() = {};
}

std::unique_ptr<FrontEndHost> FrontEndHost::ForSessions(SceneManager& scenes,
                                                        std::shared_ptr<OfflineSession> offline,
                                                        std::shared_ptr<OnlineSession> online) {
    return std::make_unique<FrontEndHost>(
        scenes,
        [offline, online]() -> std::shared_ptr<IDataModel> {
            return offline && offline->dataModel ? offline->dataModel : online ? online->dataModel : nullptr;
        },
        [online]() -> MatchmakingPanel::OnlineSearch {
            if (!online || !online->matchmaking)
                return {};
            return [matchmaking = online->matchmaking](std::string queue, CancellationToken token) {
                return matchmaking->FindMatch(std::move(queue), token);
            };
        });
}

}  // namespace orvo
