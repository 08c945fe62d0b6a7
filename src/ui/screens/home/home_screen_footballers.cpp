/*
 * Puts the active squad's models on the home stage, keeps them between showings and starts their
 * animation. ShowUI resolves the stage points and starts DisplayFootballersHelper, which sets up
 * the footballers, then the goalkeeper, and then picks the passing or the static style. The cached
 * ids are compared with the squad at each showing, so only changed or missing places load again.
 * Each showing has its own completion source, which LoadingTask awaits, HideUI cancels while
 * loading runs, and a later showing replaces. Each model loaded holds one use of its asset name,
 * given back on removal or destruction.
 */
#include "ui/screens/home/home_screen_footballers.h"

#include <algorithm>
#include <optional>

#include "assets/asset_management/asset_management_facade.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/skinned_mesh_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "match/footballers/visuals/footballer_kit.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/screens/home/front_end_services.h"
#include "ui/screens/home/ui_front_end_footballer.h"

namespace orvo {

ORVO_REGISTER(UIHomeScreenFootballers::Range) {
    type.Field("Min", &UIHomeScreenFootballers::Range::Min).Field("Max", &UIHomeScreenFootballers::Range::Max);
}

// The registered names are separate strings, so a member can be renamed here without changing the
// name its value is registered under.
ORVO_REGISTER(UIHomeScreenFootballers) {
    type.Field("animationStyle", &UIHomeScreenFootballers::_animationStyle)
        .Field("passingBallFootballerPositions", &UIHomeScreenFootballers::_passingBallFootballerPositions)
        .Field("passingBallGoalkeeperPosition", &UIHomeScreenFootballers::_passingBallGoalkeeperPosition)
        .Field("staticFootballerPositions", &UIHomeScreenFootballers::_staticFootballerPositions)
        .Field("staticGoalkeeperPosition", &UIHomeScreenFootballers::_staticGoalkeeperPosition)
        .Field("staticFootballerAnimations", &UIHomeScreenFootballers::_staticFootballerAnimations)
        .Field("staticGoalkeeperAnimation", &UIHomeScreenFootballers::_staticGoalkeeperAnimation)
        .Field("soccerBall", &UIHomeScreenFootballers::_soccerBall)
        .Field("stagePointsName", &UIHomeScreenFootballers::_stagePointsName)
        .Field("ballRadius", &UIHomeScreenFootballers::_ballRadius)
        .Field("ballRotMax", &UIHomeScreenFootballers::ballRotMax)
        .Field("holdDurationRange", &UIHomeScreenFootballers::_holdDurationRange)
        .Field("passSpeedRange", &UIHomeScreenFootballers::_passSpeedRange)
        .Field("gravity", &UIHomeScreenFootballers::_gravity)
        .Field("firstTimeHitChance", &UIHomeScreenFootballers::_firstTimeHitChance)
        .Field("stepChance", &UIHomeScreenFootballers::_stepChance)
        .Field("attachErrorCorrectSpeed", &UIHomeScreenFootballers::_attachErrorCorrectSpeed)
        .Field("anticMoveTime", &UIHomeScreenFootballers::_anticMoveTime)
        .Field("targetStepLength", &UIHomeScreenFootballers::_targetStepLength);
}

namespace {

constexpr const char* kLog = "Home";

// Walks down one child per path segment. For "Kickabout/Footballer 1" the first segment ends at 9
// and the second runs from 10 to 22, after which begin is 23 and the loop stops. A segment without
// a match gives null. Among children of the same name the last one wins, because the search does
// not stop at the first.
Transform* ChildPoint(SceneObject* root, const std::string& path) {
    SceneObject* at = root;
    std::size_t begin = 0;
    while (at != nullptr && begin <= path.size()) {
        const std::size_t end = std::min(path.find('/', begin), path.size());
        const std::string name = path.substr(begin, end - begin);
        SceneObject* next = nullptr;
        for (const auto& child : at->Children())
            if (child->GetName() == name)
                next = child.get();
        at = next;
        begin = end + 1;
    }
    return at != nullptr ? &at->GetTransform() : nullptr;
}

}  // namespace

UIHomeScreenFootballers::UIHomeScreenFootballers() {
    m_PanelType = PanelType::PopupWindow;
    m_HasSelection = false;
    m_EnableInputShortcuts = false;
}

void UIHomeScreenFootballers::Initialize(IDataModel* dataModel) {
    UIPanel::Initialize(dataModel);
    _assetNames.clear();
    _characterAssetsDictionary.clear();
    _frontEndFootballers.clear();
    _cachedFootballerIds.clear();
    _cachedGoalkeeperId.clear();
    _ballDiameter = 2 * _ballRadius;
}

// The row is centred on x = 0. With a count of 4, index 0 gets x = -1.5 * 1.15 = -1.725 and z =
// 0.12 * 2.976, about 0.36, while index 1 gets x = -0.575 and z of about 0.04, so the outer places
// stand further from the camera.
glm::vec3 UIHomeScreenFootballers::StandingPlace(int index, int count) {
    // A shallow arc across the pitch facing the camera at -z.
    const float spread = 1.15f;
    const float x = (static_cast<float>(index) - static_cast<float>(count - 1) * 0.5f) * spread;
    return {x, 0, 0.12f * x * x};
}

// A facade set on this panel comes first, then the UI manager's, then the global one. The choice
// is made anew at each call, so code that loads and later unloads within one operation keeps the
// reference it got.
IAssetManagementFacade& UIHomeScreenFootballers::Assets() const {
    if (_assets != nullptr)
        return *_assets;
    if (Ref<UIManager> manager = UIManager::Instance())
        return manager->AssetFacade();
    return AssetManagementFacade::Instance();
}

// Null covers both an id never loaded and a model destroyed since, so callers can treat either as
// having no model.
SceneObject* UIHomeScreenFootballers::ModelOf(const std::string& id) const {
    auto found = _characterAssetsDictionary.find(id);
    return found != _characterAssetsDictionary.end() ? found->second.Get() : nullptr;
}

void UIHomeScreenFootballers::ShowUI() {
    UIPanel::ShowUI();
    // The previous showing's waiters are released before its source is replaced; afterwards
    // nothing here could reach that source to finish it.
    CancelTask();
    _loadingTask = std::make_shared<TaskCompletionSource<bool>>();
    ResolveStagePoints();
    if (Transform* ball = _soccerBall.Get())
        ball->GetSceneObject().SetActive(true);
    _displayCharactersCoroutine.Stop();  // a showing before the last one finished loading: this one takes over
    _displayCharactersCoroutine = StartRoutine(DisplayFootballersHelper(_loadingTask));
}

void UIHomeScreenFootballers::HideUI() {
    UIPanel::HideUI();
    if (Transform* ball = _soccerBall.Get()) {
        // In the static style the ball may hang on a footballer's bone. Returning it to its first
        // parent keeps it from being destroyed along with that model when the squad changes.
        ball->SetParent(_soccerBallHome.Get(), true);
        ball->GetSceneObject().SetActive(false);
    }
    // Only an unfinished load is cancelled. The models and cached ids stay, so the next showing
    // reuses them.
    if (_displayCharactersCoroutine.IsRunning()) {
        CancelTask();
        _displayCharactersCoroutine.Stop();
    }
    _footballerAnimationCoroutine.Stop();
}

void UIHomeScreenFootballers::OnDestroy() {
    // The routines stop first, so that neither resumes on records that are being emptied below.
    _displayCharactersCoroutine.Stop();
    _footballerAnimationCoroutine.Stop();
    CancelTask();
    // Every name still held gives its one use back; a footballer removed earlier gave his back then.
    IAssetManagementFacade& assets = Assets();
    for (const std::string& name : _assetNames)
        assets.UnloadAsset(AssetKey(name));
    _assetNames.clear();
    for (auto& [id, model] : _characterAssetsDictionary)
        if (model)
            Destroy(*model);
    _characterAssetsDictionary.clear();
    _characterAssetNames.clear();
    _frontEndFootballers.clear();
    _cachedFootballerIds.clear();
    _cachedGoalkeeperId.clear();
    for (Ref<SceneObject>& point : _fallbackPoints)
        if (point)
            Destroy(*point);
    _fallbackPoints.clear();
    UIPanel::OnDestroy();
}

Task<> UIHomeScreenFootballers::LoadingTask() {
    // The local copy keeps this source alive through the wait, even when ShowUI replaces the
    // member meanwhile. Before the first showing there is nothing to wait for and the task ends at
    // once.
    std::shared_ptr<TaskCompletionSource<bool>> loading = _loadingTask;
    if (!loading)
        co_return;
    co_await loading->GetTask();
}

void UIHomeScreenFootballers::CancelTask() {
    if (_loadingTask && !_loadingTask->IsCompleted())
        _loadingTask->TrySetCanceled();
}

void UIHomeScreenFootballers::CompleteTask() {
    if (_loadingTask && !_loadingTask->IsCompleted())
        _loadingTask->TrySetResult(true);
}

void UIHomeScreenFootballers::SetBallParent(Transform* parent) {
    if (Transform* ball = _soccerBall.Get())
        ball->SetParent(parent, true);
}

void UIHomeScreenFootballers::ResolveStagePoints() {
    SceneObject* stage = FrontEndServices::FrontEndStage();
    SceneObject* points = nullptr;
    if (stage != nullptr)
        if (Transform* found = ChildPoint(stage, _stagePointsName))
            points = &found->GetSceneObject();
    if (points == nullptr)
        return;
    // Points already listed take precedence over those found on the stage. The numbering starts at
    // 1 and ends at the first gap: with "Footballer 1", "Footballer 2" and "Footballer 4" only two
    // points are taken.
    auto list = [&](std::vector<Ref<Transform>>& into, const std::string& group) {
        if (!into.empty())
            return;
        for (int i = 1;; ++i) {
            Transform* point = ChildPoint(points, group + "/Footballer " + std::to_string(i));
            if (point == nullptr)
                break;
            into.emplace_back(point);
        }
    };
    list(_passingBallFootballerPositions, "Kickabout");
    list(_staticFootballerPositions, "Static");
    if (!_passingBallGoalkeeperPosition)
        _passingBallGoalkeeperPosition = Ref<Transform>(ChildPoint(points, "Kickabout/Goalkeeper"));
    if (!_staticGoalkeeperPosition)
        _staticGoalkeeperPosition = Ref<Transform>(ChildPoint(points, "Static/Goalkeeper"));
    if (!_soccerBall)
        _soccerBall = Ref<Transform>(ChildPoint(points, "Ball"));
    // Remembered once, before the ball is first handed to a footballer. Reading the parent again
    // at a later showing could record a bone as the ball's home.
    if (Transform* ball = _soccerBall.Get(); ball != nullptr && !_soccerBallHome)
        _soccerBallHome = Ref<Transform>(ball->Parent());
}

Transform* UIHomeScreenFootballers::PositionFor(int index, bool goalkeeper) {
    const bool passing = _animationStyle == AnimationStyle::PassingBall;
    if (goalkeeper) {
        Ref<Transform>& point = passing ? _passingBallGoalkeeperPosition : _staticGoalkeeperPosition;
        if (point)
            return point.Get();
    } else {
        std::vector<Ref<Transform>>& points = passing ? _passingBallFootballerPositions : _staticFootballerPositions;
        if (index >= 0 && static_cast<std::size_t>(index) < points.size() && points[static_cast<std::size_t>(index)])
            return points[static_cast<std::size_t>(index)].Get();
    }
    // No stand point for this place (a stadium without them): one of our own on the stage, in a shallow arc.
    SceneManager& scenes =
        GetSceneObject().Manager() != nullptr ? *GetSceneObject().Manager() : SceneManager::Main();
    Ref<SceneObject> point = scenes.CreateObject("FrontEndFootballerPoint");
    if (SceneObject* stage = FrontEndServices::FrontEndStage())
        point->SetParent(stage, false);
    // The place is always worked out for a row of four, whatever the squad's size; the goalkeeper
    // stands behind the middle of the arc. The turn follows x: at x = -1.725 the yaw is 180 -
    // 10.35 = 169.65 degrees.
    const glm::vec3 place = goalkeeper ? glm::vec3(0, 0, 1.6f) : StandingPlace(index, 4);
    point->GetTransform().SetPosition(place);
    point->GetTransform().SetEulerAngles({0, 180.f + place.x * 6.f, 0});
    // Recorded so that OnDestroy can remove it. Each call that finds no stand point creates
    // another object.
    _fallbackPoints.push_back(point);
    return &point->GetTransform();
}

Task<> UIHomeScreenFootballers::DisplayFootballersHelper(std::shared_ptr<TaskCompletionSource<bool>> loading) {
    _footballerAnimationCoroutine.Stop();
    co_await SetupFootballers();
    co_await SetupGoalkeeper();
    // ShowUI installs a new source for each showing, so a different one here means this run is
    // outdated and must neither start animations nor complete the newer source.
    if (loading != _loadingTask)
        co_return;  // a later showing took over
    // The handle is dropped before the animations start, so that HideUI no longer takes this
    // showing for one still loading.
    _displayCharactersCoroutine = Routine();
    // Passing needs two partners. The list counts the goalkeeper too, and models that failed to
    // load are not in it, so a squad with a single loaded model falls back to the static style.
    if (_animationStyle == AnimationStyle::PassingBall && _frontEndFootballers.size() >= 2)
        PlayFrontEndPassingBallAnimation();
    else
        PlayStaticStyle();
    CompleteTask();
}

void UIHomeScreenFootballers::PlayStaticStyle() {
    for (std::size_t i = 0; i < _cachedFootballerIds.size(); ++i) {
        SceneObject* model = ModelOf(_cachedFootballerIds[i]);
        auto* footballer = model != nullptr ? model->GetComponent<UIFrontEndFootballer>() : nullptr;
        if (footballer == nullptr)
            continue;
        // Animations are matched by squad position. A position beyond the list, or with an empty
        // entry, idles instead.
        if (i < _staticFootballerAnimations.size() && !_staticFootballerAnimations[i].empty())
            footballer->PlayAnimation(Animator::StringToHash(_staticFootballerAnimations[i]), false);
        else
            footballer->PlayIdleAnimation();
        // Only the first footballer of the squad can hold the ball. If his model or prop bone is
        // absent, the ball stays where it is and is not passed on to the next.
        if (i == 0)
            if (Transform* ball = _soccerBall.Get(); ball != nullptr && footballer->PropBone() != nullptr) {
                ball->SetParent(footballer->PropBone(), true);
                ball->SetLocalPosition(glm::vec3(0));
            }
    }
    SceneObject* keeper = _cachedGoalkeeperId.empty() ? nullptr : ModelOf(_cachedGoalkeeperId);
    if (auto* footballer = keeper != nullptr ? keeper->GetComponent<UIFrontEndFootballer>() : nullptr) {
        if (!_staticGoalkeeperAnimation.empty())
            footballer->PlayAnimation(Animator::StringToHash(_staticGoalkeeperAnimation), false);
        else
            footballer->PlayIdleAnimation();
    }
}

// Returns a copy because the squad pointer leads into the model snapshot, which this function
// holds only until it returns. The setup coroutines can thus keep the squad across their waits.
std::optional<SquadData> UIHomeScreenFootballers::ActiveSquad() const {
    MetaModelSnapshot model = m_DataModel != nullptr ? m_DataModel->Current() : nullptr;
    const SquadData* squad = model ? model->GetPlayerSquadAtIndex(model->GetUserData().SquadData.ActiveSquadIndex) : nullptr;
    return squad != nullptr ? std::optional<SquadData>(*squad) : std::nullopt;
}

Task<> UIHomeScreenFootballers::SetupFootballers() {
    const std::optional<SquadData> squad = ActiveSquad();
    if (!squad)
        co_return;
    const std::vector<std::string> ids = squad->SoccerPlayerIds;
    // Compared place by place, since a model is parented to the stand point of its index. Going
    // from A, B, C to A, C, B keeps A and removes both others, which then load again at their new
    // points.
    for (std::size_t i = 0; i < _cachedFootballerIds.size(); ++i)
        if (i >= ids.size() || _cachedFootballerIds[i] != ids[i])
            RemoveFootballerHelper(_cachedFootballerIds[i]);
    _cachedFootballerIds = ids;
    _shown = ids;
    if (!squad->GoalkeeperId.empty())
        _shown.push_back(squad->GoalkeeperId);
    std::vector<Task<>> started;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // A model kept from an earlier showing is not loaded again. A footballer whose load failed
        // has no model, so each new showing tries him once more.
        if (ModelOf(ids[i]) != nullptr)
            continue;
        started.push_back(SetupCharacterHelper(ids[i], PositionFor(static_cast<int>(i), false), false,
                                               static_cast<int>(i)));
        co_await Scheduler::NextFrame();  // at most one load starts a frame
    }
    // The predicate refers to the task list in this coroutine's own frame, which stays in place
    // while it is suspended. With nothing started the condition holds at once.
    co_await Scheduler::Until([&started] {
        return std::all_of(started.begin(), started.end(), [](const Task<>& task) { return task.IsCompleted(); });
    });
    co_await Scheduler::NextFrame();
}

Task<> UIHomeScreenFootballers::SetupGoalkeeper() {
    const std::optional<SquadData> squad = ActiveSquad();
    if (!squad)
        co_return;
    const std::string id = squad->GoalkeeperId;
    if (!_cachedGoalkeeperId.empty() && _cachedGoalkeeperId == id)
        co_return;  // unchanged: not even a frame's wait
    if (!_cachedGoalkeeperId.empty())
        RemoveFootballerHelper(_cachedGoalkeeperId);
    if (id.empty()) {
        _cachedGoalkeeperId.clear();
        co_return;
    }
    Task<> task = SetupCharacterHelper(id, PositionFor(0, true), true, 1);
    // Recorded before the wait, so that another pass with the same goalkeeper during the load
    // returns early instead of starting a second one.
    _cachedGoalkeeperId = id;
    co_await Scheduler::NextFrame();
    co_await Scheduler::Until([&task] { return task.IsCompleted(); });
    _cachedGoalkeeperId = id;
}

// Loads one model, places it at its stand point and enters it in the records. From the load on,
// the asset's use must either be given back or end up in _assetNames; the exits after a cancelled,
// failed or outdated load give it back, and the records take it over once the instance exists.
Task<> UIHomeScreenFootballers::SetupCharacterHelper(std::string soccerPlayerId, Transform* parentTransform,
                                                     bool goalkeeper, int number) {
    MetaModelSnapshot model = m_DataModel != nullptr ? m_DataModel->Current() : nullptr;
    std::shared_ptr<const CharacterConfig> config = model ? model->Find<CharacterConfig>(soccerPlayerId) : nullptr;
    if (!config) {
        Log::Error(kLog, "No footballer \"{}\" in the configuration: he stays off the home pitch", soccerPlayerId);
        co_return;
    }
    const std::string name = config->CharacterFrontendPrefabAddressableAssetName;
    // The stand point belongs to the stadium, which may go (a reboot, a scene change) while the model loads.
    const Ref<Transform> standPoint(parentTransform);
    const CancellationToken token = GetDestroyCancellationToken();
    IAssetManagementFacade& assets = Assets();
    std::shared_ptr<SceneObject> prototype;
    try {
        prototype = co_await assets.LoadAsset<SceneObject>(AssetKey(name), token);
    } catch (const OperationCancelled&) {
        assets.UnloadAsset(AssetKey(name));
        co_return;
    } catch (const std::exception& error) {
        assets.UnloadAsset(AssetKey(name));
        Log::Error(kLog, "The model \"{}\" of {} cannot load: {}", name, soccerPlayerId, error.what());
        co_return;
    }
    if (!prototype)
        co_return;  // the load failed and gave its use back itself
    // The world may have changed during the load: the panel can be gone, an overlapping showing
    // can have placed the same footballer already, or the stand point can have been destroyed. The
    // raw parentTransform is only compared with null here, because it may dangle; standPoint tells
    // whether its target still lives.
    if (token.IsCancellationRequested() || IsDestroyed() || ModelOf(soccerPlayerId) != nullptr ||
        (parentTransform != nullptr && !standPoint)) {
        assets.UnloadAsset(AssetKey(name));
        co_return;
    }
    SceneManager& scenes =
        GetSceneObject().Manager() != nullptr ? *GetSceneObject().Manager() : SceneManager::Main();
    SceneObject* parent = standPoint ? &standPoint->GetSceneObject() : nullptr;
    Ref<SceneObject> instance = scenes.Instantiate(*prototype, parent);
    Transform& placed = instance->GetTransform();
    placed.SetLocalPosition(glm::vec3(0));
    placed.SetLocalRotation(glm::quat(1, 0, 0, 0));
    placed.SetLocalScale(glm::vec3(1));
    instance->SetName("FrontEndFootballer_" + soccerPlayerId);
    // One entry is added per load, so two footballers sharing a model list its name twice and each
    // removal takes out just one.
    _assetNames.push_back(name);
    _characterAssetNames[soccerPlayerId] = name;
    _characterAssetsDictionary[soccerPlayerId] = instance;
    // Runs before the footballer component is added, because a component already present survives
    // the stripping only if its type is on the keep list.
    CleanupComponents(soccerPlayerId, *instance);
    // Only skinned meshes are dressed. The last argument is 7 for the footballer at index 0 and 9
    // for the one at index 2, while a goalkeeper gets 1 whatever number was passed.
    for (MeshRenderer* figure : instance->GetComponentsInChildren<MeshRenderer>())
        if (dynamic_cast<SkinnedMeshRenderer*>(figure) != nullptr)
            DressFrontEndFigure(*figure, soccerPlayerId, goalkeeper, goalkeeper ? 1 : number + 7);
    UIFrontEndFootballer& footballer = instance->AddComponent<UIFrontEndFootballer>();
    _frontEndFootballers.emplace_back(soccerPlayerId, Ref<UIFrontEndFootballer>(&footballer));
}

void UIHomeScreenFootballers::CleanupComponents(const std::string& id, SceneObject& model) {
    // Collected first and destroyed afterwards, so that the component list is not changed while it
    // is being walked.
    std::vector<Component*> strip;
    for (const auto& component : model.Components())
        if (std::find(_componentsToKeep.begin(), _componentsToKeep.end(), component->GetType().Name()) ==
            _componentsToKeep.end())
            strip.push_back(component.get());
    for (Component* component : strip)
        Destroy(*component);
    // Children without an Animator are switched off rather than destroyed. For the others the
    // layer is set on the child and on its direct children, one level at a time.
    for (const auto& child : model.Children()) {
        if (child->GetComponent<Animator>() == nullptr) {
            child->SetActive(false);
            continue;
        }
        child->SetLayerByName(_homeFootballerLayerName, false);
        for (const auto& grandchild : child->Children())
            grandchild->SetLayerByName(_homeFootballerLayerName, false);
    }
    for (Camera* camera : model.GetComponentsInChildren<Camera>(true))
        camera->SetEnabled(false);
    (void)id;
}

// Undoes what SetupCharacterHelper recorded for this id. Each part is looked up on its own, so an
// id that never loaded, or whose load is still running, passes through without effect. The cached
// ids are left to the caller, which is why SetupFootballers can call this while looping over them.
void UIHomeScreenFootballers::RemoveFootballerHelper(const std::string& id) {
    // The name's one use goes back here, and the name leaves the record so destruction does not give it
    // back a second time (another holder of the same model would lose its use).
    if (auto name = _characterAssetNames.find(id); name != _characterAssetNames.end()) {
        Assets().UnloadAsset(AssetKey(name->second));
        if (auto held = std::find(_assetNames.begin(), _assetNames.end(), name->second); held != _assetNames.end())
            _assetNames.erase(held);
        // Erased last, because the unload and the search above still read the name through this
        // iterator.
        _characterAssetNames.erase(name);
    }
    if (auto model = _characterAssetsDictionary.find(id); model != _characterAssetsDictionary.end()) {
        if (model->second)
            Destroy(*model->second);
        _characterAssetsDictionary.erase(model);
    }
    std::erase_if(_frontEndFootballers, [&id](const auto& entry) { return entry.first == id; });
}

// The index follows the order in which the models finished loading, not the squad's order, and it
// shifts when an earlier entry is removed, so it should not be kept across a squad change. A
// footballer not in the list gives -1.
int UIHomeScreenFootballers::IndexOf(const UIFrontEndFootballer* footballer) const {
    for (std::size_t i = 0; i < _frontEndFootballers.size(); ++i)
        if (_frontEndFootballers[i].second.Get() == footballer)
            return static_cast<int>(i);
    return -1;
}

}  // namespace orvo
