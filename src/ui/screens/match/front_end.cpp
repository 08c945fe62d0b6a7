/*
 * Builds the front end in steps and takes it down again. The constructor creates the user
 * interface's root and the stadium at once, then leaves the asynchronous rest (texts, panel
 * manager, home screen) to a routine, so a new front end is not ready yet. The host waits frame by
 * frame for a session model and builds the front end over it. The stage is published through
 * `FrontEndServices`, where other screens pick it up.
 */
#include "ui/screens/match/front_end.h"

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/loc/localization_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/input/ui_input_manager.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/screens/home/front_end_services.h"

namespace orvo {

// The stage is the root object named "Stage"; with several of that name the last one wins, and
// with none a null stage is published.
Scene& FrontEnd::LoadStadium(SceneManager& scenes, UIManager* manager) {
    Scene& scene = scenes.LoadScene(kStadiumScene, LoadSceneMode::Additive);
    scenes.SetActiveScene(scene);
    Ref<SceneObject> stage;
    for (const auto& root : scene.RootObjects())
        if (root->GetName() == "Stage")
            stage = Ref<SceneObject>(root.get());
    FrontEndServices::FrontEndStage() = stage.Get();
    // The stadium gives way to the match scene while a match is played.
    if (manager != nullptr)
        manager->_pitchLobbyCameraObject = stage;
    return scene;
}

// The root comes first because the panel manager is expected to exist once it is instantiated; the
// stadium needs that manager to hand it the stage.
FrontEnd::FrontEnd(SceneManager& scenes, IDataModel& dataModel) : _scenes(scenes) {
    _uiRoot = Content::Main().Instantiate(kUIRoot, nullptr, &scenes);
    Ref<UIManager> manager = UIManager::Instance();
    if (!manager)
        throw std::runtime_error("The user interface's root has no panel manager");
    _scene = &LoadStadium(scenes, manager.Get());
    _stage = Ref<SceneObject>(FrontEndServices::FrontEndStage());
    if (Ref<UIInputManager> input = UIInputManager::Instance())
        input->Initialize();  // the "UI" actions the panels' shortcuts listen to
    manager->Preload();
    _routines.Start(Open(dataModel));
}

// The routines stop first, since `Open` works with the manager and the model and must not resume
// while they go.
FrontEnd::~FrontEnd() {
    _routines.StopAll();
    FrontEndServices::FrontEndStage() = nullptr;
    // The user interface goes with the front end: a later one would draw over its screens.
    if (_uiRoot)
        _scenes.Destroy(*_uiRoot);
    if (_scene != nullptr)
        _scenes.UnloadScene(*_scene);
}

UIManager* FrontEnd::Manager() const {
    return UIManager::Instance().Get();
}

// The model is held by reference across the waits, so it has to outlive the front end. `_ready`
// turns true only after the home screen's task has finished.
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
            // The callback stays registered after it has succeeded; this test makes the later
            // frames do nothing, so one host builds one front end.
            if (_frontEnd)
                return;
            _model = dataModel();
            if (!_model)
                return;
            // Set before the front end is built, so that its screens find the right search.
            // Without an `onlineSearch` an empty function is stored, which the matchmaking panel
            // takes as offline.
            MatchmakingPanel::OnlineMatchmaking() =
                onlineSearch ? onlineSearch() : MatchmakingPanel::OnlineSearch();
            _frontEnd = std::make_unique<FrontEnd>(scenes, *_model);
        });
}

// The frame callback goes first, so that it cannot build another front end. The front end goes
// before `_model`, which it refers to.
FrontEndHost::~FrontEndHost() {
    _waiting.Dispose();
    _frontEnd.reset();
    MatchmakingPanel::OnlineMatchmaking() = {};
}

}  // namespace orvo
