/*
 * Takes the game from launch to its first screen and repeats the session part on a reboot. StartUp
 * picks an environment through GetBootOptionsAsync, which loops until one is usable, and passes it
 * to BootSession. Reboot takes down the interface and the loaded assets, then calls BootSession
 * again with the stored options. Progress keys travel through one status stream per run to the
 * loading screen and the stage list. Both coroutines run in _routines, which the destructor stops,
 * and callbacks that can outlive the object test the shared _alive flag first.
 */
#include "boot/boot.h"

#include <strings.h>

#include "assets/asset_management/asset_types.h"
#include "assets/asset_management/i_asset_management_facade.h"
#include "boot/address_policy.h"
#include "boot/boot_localization.h"
#include "boot/error_presenter.h"
#include "engine/assets/asset_delivery.h"
#include "engine/core/clock.h"
#include "engine/core/exception_log.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/platform/prefs_store.h"
#include "engine/platform/system_info.h"
#include "engine/platform/url_opener.h"
#include "engine/render/texture.h"
#include "foundation/logging/build_info.h"
#include "foundation/logging/debug_build_info.h"
#include "foundation/platform/platform_session.h"
#include "foundation/prefs/pref.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/client/online/matchmaking_online.h"
#include "ui/screens/home/pitch_controller.h"

namespace orvo {
namespace {

// One address for the whole process, shared by all Boot objects; it reads "invalid" until StartUp
// stores the storage address of the chosen environment.
std::string& RemoteContentBase() {
    static std::string address = "invalid";
    return address;
}

}  // namespace

// Result slot of one environment load, shared by RunLoad, which fills it, and the loop in
// GetBootOptionsAsync, which polls done. Shared ownership lets a load that outlasts its timeout
// still write somewhere valid.
struct Boot::EnvironmentAttempt {
    bool done = false;
    EnvLoadResult result;
    std::exception_ptr error;
};

// Without a front end given, _frontEnd refers to the member _noFrontEnd, so the steps below call
// it without a null check. The loading screen, error view and asset facade are required; the
// services filled in below have defaults, which lets a caller replace one and keep the rest.
Boot::Boot(BootServices services)
    : _services(std::move(services)),
      _frontEnd(_services.frontEnd != nullptr ? *_services.frontEnd : _noFrontEnd) {
    if (_services.loading == nullptr || _services.errorView == nullptr || _services.assets == nullptr) {
        throw std::invalid_argument("Boot needs a loading screen, an error view and the asset facade");
    }
    if (!_services.sessions) {
        _services.sessions = std::make_shared<MetagameSessionFactory>();
    }
    if (!_services.loadEnvironments) {
        _services.loadEnvironments = [](std::optional<std::string> forced) {
            return EnvironmentLoader::Load(std::move(forced), EnvironmentSource::ForThisBuild());
        };
    }
    if (!_services.createPlatformSession) {
        _services.createPlatformSession = []() -> std::unique_ptr<IPlatformSession> {
            return PlatformSessionFactory::CreatePlatformSession();
        };
    }
    if (!_services.openUrl) {
        _services.openUrl = [](const std::string& url) { return UrlOpener::Open(url); };
    }
    // BootSession compares this text with the stored one to decide whether effects are warmed up.
    if (_services.appVersion.empty()) {
        _services.appVersion = BuildInfo::GetBuildInfo();
    }
    // A command line passed in by the caller wins over that of the process, and neither is read
    // when useCommandLine is off.
    if (_services.useCommandLine && _services.commandLine.empty()) {
        _services.commandLine = CommandLine::Arguments();
    }
    // May still be null here; StartUp then creates the built-in localization before anything uses
    // it.
    _localization = _services.localization;
}

Boot::~Boot() {
    *_alive = false;
    // Stops StartUp or Reboot at its current wait, before the members those coroutines use are
    // released below.
    _routines.StopAll();
    // The loading screen outlives boot (it is the boot scene's): stopped before a boot that never finished
    // goes, it reads none of boot's texts afterwards.
    if (_state != BootState::Running && _services.loading != nullptr) {
        _services.loading->HideLoading();
    }
    // An exception leaving a destructor would end the program, so a failing Dispose is logged and
    // the rest of the teardown still runs.
    try {
        if (_session.handle) {
            _session.handle->Dispose();
        }
    } catch (const std::exception& error) {
        Log::Error("boot", "Stopping the session failed: {}", error.what());
    }
    // The session goes before the platform session, because it was composed with a plain pointer
    // or reference to it.
    _session = {};
    _globalErrorPresenter.reset();
    _platformSession.reset();
    // The cast gives null both for a localization that is not disposable and for one that was not
    // created yet, so a Boot that never started passes through here too.
    if (auto* disposable = dynamic_cast<IDisposable*>(_localization.get())) {
        disposable->Dispose();
    }
}

const std::string& Boot::RemoteContentBaseUrl() {
    return RemoteContentBase();
}

void Boot::PointDeliveryAtStorage(const std::string& storageBaseUrl) {
    AssetDelivery::Main().PointRemoteCatalogAt(RemoteCatalogOf(storageBaseUrl));
}

std::string Boot::RemoteCatalogOf(const std::string& storageBaseUrl) {
    if (storageBaseUrl.empty())
        return {};
    // Adds the slash only when it is missing: "base" and "base/" both give "base/catalog.json".
    return storageBaseUrl + (storageBaseUrl.back() == '/' ? "" : "/") + "catalog.json";
}

std::optional<std::string> Boot::GetEnvironmentOverrideArg(const std::vector<std::string>& arguments) {
    // The bound i + 1 keeps the value lookup inside the list. {"game", "-forceEnv", "Staging"}
    // matches at index 1 and returns "Staging"; {"game", "-forceEnv"} stops after index 0, so a
    // flag without a value counts as absent. Case is ignored in the flag, and the first match
    // wins.
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (strcasecmp(arguments[i].c_str(), "-forceEnv") == 0) {
            return arguments[i + 1];
        }
    }
    return std::nullopt;
}

// Keeps the two login preferences and the boot locale through a full wipe. Their values must be
// read before DeleteAll, since afterwards there is nothing left to read back.
void Boot::DeleteStoredPreferences() {
    Pref login = Pref::CreateString(PlatformOnlineIdentityGeneric::MainPrefName(), "");
    Pref editorLogin = Pref::CreateString(PlatformOnlineIdentityGeneric::VirtualPlayerPrefName({}), "");
    Pref locale = Pref::CreateString(BootLocalizationNaive::BootLocalePrefKey, "");
    const std::string values[] = {login.GetString(), editorLogin.GetString(), locale.GetString()};
    Pref::DeleteAll();
    login.SetString(values[0]);
    editorLogin.SetString(values[1]);
    locale.SetString(values[2]);
}

std::function<void()> Boot::RebootAction() {
    std::weak_ptr<bool> alive = _alive;
    // The action is handed to error screens and to the session, which may hold it longer than this
    // object lives. Both tests are needed: lock fails once the flag is gone, and the value is
    // already false while the destructor is still running and the flag still exists.
    return [this, alive] {
        if (auto live = alive.lock(); live && *live) {
            RebootSession(false);
        }
    };
}

void Boot::Start() {
    _routines.Start(StartUp());
}

std::shared_ptr<Subject<std::string>> Boot::NewStatusStream() {
    auto status = std::make_shared<Subject<std::string>>();
    // The subscription lives as long as the stream: it records the stages and tells the observers.
    std::weak_ptr<bool> alive = _alive;
    _statusSubscription = status->Subscribe([this, alive](const std::string& key) {
        if (auto live = alive.lock(); live && *live) {
            Stage(key);
            if (IDebugBuildInfoPresenter* info = DebugBuildInfo::Presenter())
                info->SetStatus(key);
            _statusPushed.Invoke(key);
        }
    });
    return status;
}

void Boot::Stage(const std::string& name) {
    // Counts from _bootStart, which StartUp and Reboot reset together with the list. A reboot
    // begun 60 s after launch that reaches a stage 1.5 s later records 1.5, not 61.5.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - _bootStart).count();
    _stageTimes.push_back(BootStageTime{name, seconds});
}

void Boot::OpenAddress(const std::string& address) {
    // The address comes from the loaded environment answer, so anything other than a web address
    // is refused before it reaches the system's opener.
    if (!UrlOpener::IsWebUrl(address)) {
        Log::Warning("boot", "The update address is not an http(s) address; it is not opened");
        return;
    }
    _services.openUrl(address);
}

Task<> Boot::StartUp() {
    _bootStart = std::chrono::steady_clock::now();  // 1
    _stageTimes.clear();
    _frontEnd.SetBootFrameRate();  // 2
    if (!_localization) {          // 4
        _localization = std::make_shared<BootLocalizationNaive>();
    }
    // While _options is empty RebootSession does nothing, so no reboot can start before an
    // environment is chosen.
    _options.reset();  // 5
    _state = BootState::ChoosingEnvironment;
    std::shared_ptr<Subject<std::string>> status = NewStatusStream();
    // Set before ShowLoading, so the loading screen has its texts when the first status key
    // arrives.
    _services.loading->SetLocalization(*_localization);  // 6
    _services.loading->ShowLoading(status->AsObservable());
    if (_services.consent != nullptr) {
        _services.consent->SetLocalization(*_localization);
    }
    _options = co_await GetBootOptionsAsync(status);  // 7, 8
    Stage("EnvironmentChosen");
    _frontEnd.SwitchOffBootInput();                        // 9
    _platformSession = _services.createPlatformSession();  // 10
    // The loader takes its address from step 14, so one that is already enabled would be working
    // without it. Boot stops here, with the loading screen still up.
    if (_frontEnd.IsAudioBankLoaderEnabled()) {            // 11
        _state = BootState::Failed;
        Log::Exception("boot", std::make_exception_ptr(std::logic_error(
                                   "The audio bank loader was enabled before the remote content address was "
                                   "retrieved from the server")));
        co_return;
    }
    // Stored first, because the error registration, the content platform and the audio loader
    // below all read it from here.
    RemoteContentBase() = _options->Environment.StorageBaseUrl;  // 12
    _services.assets->RegisterRemoteContentError(RemoteContentBase());
    if (!RemoteContentBase().empty() && _services.pointContentAt) {
        // Remote content comes from the environment's storage; an environment without one (offline)
        // leaves the platform as the process set it up.
        try {
            _services.pointContentAt(RemoteContentBase());
        } catch (const std::exception& error) {
            Log::Error("boot", "The content platform keeps its catalog: {}", error.what());
        }
    }
    _localization->BindToLocaleUpdates();                        // 13
    _frontEnd.EnableAudioBankLoader(RemoteContentBase());        // 14
    // Created after GetBootOptionsAsync has disposed of its own presenter, so the two do not
    // overlap. From here on the error screen's action reboots the session instead of repeating the
    // environment load.
    _globalErrorPresenter = std::make_unique<UIErrorPresenter>(  // 15
        RebootAction(), *_services.errorView,
        std::make_shared<ErrorPresenterStrategyFactory>(*_localization, _services.internetReachable), nullptr,
        _options->Environment.ExceptionsFilter);
    _state = BootState::BuildingSession;
    Task<> session = BootSession(_options->WithNewSave, _options->Environment, status);  // 16
    try {
        co_await session;
        _services.loading->HideLoading();  // 17
    } catch (...) {
        _state = BootState::Failed;
        Log::Exception("boot", std::current_exception());  // the loading screen stays under the error screen
    }
}

Task<> Boot::RunLoad(std::shared_ptr<EnvironmentAttempt> attempt,
                     std::function<Task<EnvLoadResult>(std::optional<std::string>)> load,
                     std::optional<std::string> forced) {
    // Nobody awaits this task, so a failure is kept in the attempt and not thrown. done is set
    // last, on success and failure alike, so a reader that sees it finds the result or the error
    // in place.
    try {
        attempt->result = co_await load(std::move(forced));
    } catch (...) {
        attempt->error = std::current_exception();  // read only when the attempt was still waited for
    }
    attempt->done = true;
}

Task<BootOptions> Boot::GetBootOptionsAsync(std::shared_ptr<Subject<std::string>> status) {
    const std::optional<std::string> forced =
        _services.useCommandLine ? GetEnvironmentOverrideArg(_services.commandLine) : std::nullopt;  // 1
    // A pointer to a pointer, because the presenter's action is made once while each failure
    // installs a new completion source. The action follows the outer pointer and so completes the
    // source of the current round.
    auto release = std::make_shared<std::shared_ptr<TaskCompletionSource<bool>>>(
        std::make_shared<TaskCompletionSource<bool>>());
    UIErrorPresenter presenter(
        [release] { (*release)->TrySetResult(true); }, *_services.errorView,
        std::make_shared<ErrorPresenterStrategyFactory>(*_localization, _services.internetReachable), nullptr,
        {});
    status->OnNext("Boot/FindingEnvs");  // 2
    std::optional<BootOptions> options;
    while (!options) {  // 3
        co_await Scheduler::NextFrame();
        // A fresh slot per round: a late answer to a timed-out load lands in its own old slot and
        // cannot pass for the answer to the retry.
        auto attempt = std::make_shared<EnvironmentAttempt>();
        RunLoad(attempt, _services.loadEnvironments, forced).Forget();
        const double started = Clock::Main().RealTime();
        // done is tested before the time and again after the loop, so an answer that arrives in
        // the very frame the limit runs out is still used.
        while (!attempt->done && Clock::Main().RealTime() - started < _services.environmentTimeoutSeconds) {
            co_await Scheduler::NextFrame();
        }
        std::exception_ptr failure;
        if (!attempt->done) {
            // The load runs on; its late answer is ignored.
            failure = std::make_exception_ptr(TimeoutException("Please check internet connection"));
        } else if (attempt->error) {
            failure = attempt->error;
        } else if (attempt->result.ForcedUpdateUrl && !attempt->result.ForcedUpdateUrl->empty()) {
            const std::string address = *attempt->result.ForcedUpdateUrl;
            std::weak_ptr<bool> alive = _alive;
            // Swaps the retry for opening the update address. This branch comes before the name
            // check, so an update request wins even when the answer also names an environment; an
            // empty address counts as no request.
            presenter.SetAction([this, alive, address] {
                if (auto live = alive.lock(); live && *live) {
                    OpenAddress(address);
                }
            });
            failure =
                std::make_exception_ptr(ForcedUpdateException("Forced Update Requested. URL: " + address));
        } else if (attempt->result.EnvName) {
            const std::string& name = *attempt->result.EnvName;
            // Points into the attempt's result, so the entry is copied before use. A listed entry
            // wins over the built-in offline one of the same name.
            const EnvSettings* found = attempt->result.Config.Find(name);
            std::optional<EnvSettings> environment;
            if (found != nullptr) {
                environment = *found;
            } else if (name == EnvironmentConfig::kOfflineName) {
                environment = EnvironmentConfig::Offline();  // the list need not carry the built-in one
            }
            // An unknown name, a refused address and maintenance are all thrown and caught right
            // here, which sends them down the same path to the error screen as a failed load.
            try {
                if (!environment) {
                    throw EnvironmentConfigError("The environment \"" + name.substr(0, 200) +
                                                 "\" is not in the environment list");
                }
                // Empty addresses pass, and BootSession later takes an empty BaseUrl to mean an
                // offline session. The addresses are checked before the maintenance message, so a
                // bad one is reported even during maintenance.
                AddressPolicy::CheckServerAddress(environment->BaseUrl, "meta-game server");
                AddressPolicy::CheckServerAddress(environment->StorageBaseUrl, "content storage");
                if (!environment->MaintenanceMessage.empty()) {
                    throw MaintenanceException(environment->MaintenanceMessage);
                }
                options = BootOptions{*environment, false};
            } catch (...) {
                failure = std::current_exception();
            }
        } else {
            // Neither a name nor an update address: an error, never a silent reload.
            failure = std::make_exception_ptr(
                std::runtime_error("An unknown error occurred while determining the environment"));
        }
        if (failure) {  // 8
            // Installed before the failure is logged, so that a retry pressed from then on
            // completes this source and not one left from an earlier round.
            auto next = std::make_shared<TaskCompletionSource<bool>>();
            *release = next;
            Log::Exception("boot", failure);
            co_await next->GetTask();  // a forced update never sets it: that screen stays for good
        }
    }
    presenter.Dispose();
    co_return *options;  // 4
}

Task<> Boot::BootSession(bool withNewSaveGame, EnvSettings environment,
                         std::shared_ptr<Subject<std::string>> status) {
    _frontEnd.ResetBuildInfo(environment.Name);  // 1
    if (IDebugBuildInfoPresenter* info = DebugBuildInfo::Presenter()) {
        // A development build's build-info strip starts the session over: the environment, then what the
        // session reports of itself once it is built.
        info->Clear();
        info->SetEnvinronmentInfo(environment.Name);
    }
    // Empty on the first boot; on a reboot the old session is stopped before a new one is
    // composed.
    if (_session.handle) {                       // 2
        _session.handle->Dispose();
        // The previous session's screens, and a panel load still in flight, may read its model after this:
        // it stays in memory, stopped, until the next reboot.
        _retiredModel = std::move(_session.dataModel);
        _session = {};
        if (_services.pitches != nullptr) {
            // The halves go with the scenes below; forgetting them lets the preload load them again.
            _services.pitches->Deinitialize();
        }
    }
    std::weak_ptr<Subject<std::string>> weakStatus = status;
    // Holds the stream weakly, since the session may keep the tracker for long; a key reported
    // after the stream has gone is dropped.
    std::function<void(const std::string&)> tracker = [weakStatus](const std::string& key) {
        if (auto live = weakStatus.lock()) {
            live->OnNext(key);
        }
    };
    // The composition's own copy of the reboot action keeps the platform session alive while it runs, even
    // should boot end before the composition is awaited.
    std::function<void()> reboot = [action = RebootAction(), platform = _platformSession] { action(); };
    // An empty BaseUrl selects the offline session. The task is awaited at step 10, after the
    // scenes and preloads were requested. The online session takes the platform session by
    // reference, so createPlatformSession must have returned one.
    Task<BootSessionResult> composing =  // 3
        environment.BaseUrl.empty()
            ? _services.sessions->CreateOffline(withNewSaveGame, tracker, _services.inEditor,
                                                _platformSession.get(), reboot)
            : _services.sessions->CreateOnline(tracker, environment, *_platformSession, _services.consent,
                                               reboot);
    co_await _frontEnd.ReloadSharedScenes();  // 4, 5
    Stage("SharedScenesLoaded");
    // Not waited for, so slow sprites do not hold up the first screen. Reboot unloads the same
    // label and type.
    _services.assets->LoadLabelsIntoMemory({kSpriteLabel}, AssetTypeOf<Texture2D>()).Forget();  // 6
    _frontEnd.PreloadUI();                                                                      // 7
    Task<> effects = _frontEnd.InitializeEffects();                                             // 8
    // May be null, which is why every later use in this method tests it.
    IPitchController* pitches =                                                                 // 9
        _services.pitches != nullptr ? _services.pitches : _frontEnd.PitchController();
    if (pitches != nullptr) {
        pitches->Preload().Forget();
    }
    // The handle and model have to be in _session before the steps below, which use the model by
    // reference and rely on _session to keep it alive.
    _session = co_await composing;  // 10
    ++_sessionsBuilt;
    Stage("SessionBuilt");
    IDataModel& model = *_session.dataModel;
    co_await _frontEnd.InitializeSettings();                    // 11
    _frontEnd.InitializeUIInput();                              // 12
    // Started here and awaited at step 15, so the pitches and the explosion visualizer receive the
    // model before the wait for the interface.
    Task<> ui = _frontEnd.InitializeUI(model, RebootAction());  // 13
    if (pitches != nullptr) {                                   // 14
        pitches->Initialize(model);
    }
    _frontEnd.InitializeGoalExplosionVisualizer(model);
    co_await ui;  // 15
    Stage("UserInterfaceReady");
    co_await effects;
    Stage("EffectsReady");
    if (pitches != nullptr) {
        // Both halves must have finished loading before the first screen opens.
        co_await pitches->GetHomeLoadTask();
        co_await pitches->GetAwayLoadTask();
    }
    // Passes through the status stream, so it also lands in the stage list.
    tracker("Boot/AllDone");                 // 16
    _frontEnd.InitializeSceneManager();      // 17
    PrefsStore& prefs = PrefsStore::Main();  // 18
    // The warm-up runs when the stored text differs from this app's version, as on a first launch
    // or after an update. The version is written after the warm-up returns, so an interrupted or
    // failed one is repeated at the next boot, while a reboot of the same version skips it.
    if (prefs.GetString(VFX_WARMUP_APP_VERSION_PREF_KEY, "") != _services.appVersion) {
        co_await _frontEnd.WarmUpEffects(tracker);
        prefs.SetString(VFX_WARMUP_APP_VERSION_PREF_KEY, _services.appVersion);
        prefs.Save();
        Stage("EffectsWarmedUp");
    }
    // Measured from _bootStart, so it includes a warm-up, and after a reboot it covers the reboot
    // alone.
    SessionStartEventInfo start;  // 19
    start.BootTime =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - _bootStart);
    model.Analytics().SendSessionStartEvent(start);
    _frontEnd.OpenUIPanel(kFirstScreen);  // 20
    Stage("FirstScreenOpened");
    // Set last, since the destructor takes any other state to mean that the loading screen may
    // still be showing.
    _state = BootState::Running;
}

void Boot::RebootSession(bool withNewSaveGame) {
    // Several error screens or buttons may ask at once; the first request wins and the others are
    // logged and dropped.
    if (_rebooting || !_options) {
        Log::Info("boot", "A reboot is already under way, or no environment is chosen yet: nothing to do");
        return;
    }
    _routines.Start(Reboot(withNewSaveGame));
}

Task<> Boot::Reboot(bool withNewSaveGame) {
    _rebooting = true;
    _state = BootState::Rebooting;
    _frontEnd.StopAllAudio();                       // 1
    // Reset before the new stream is made, so that its stages are timed from this reboot.
    _bootStart = std::chrono::steady_clock::now();  // 2
    _stageTimes.clear();
    std::shared_ptr<Subject<std::string>> status = NewStatusStream();
    _services.loading->ShowLoading(status->AsObservable());  // 3
    // The interface is taken down before its sprites are unloaded and before BootSession disposes
    // of the session behind it.
    _frontEnd.DeinitializeUI();                              // 4
    try {
        co_await _services.assets->UnloadLabelsFromMemory({kSpriteLabel}, AssetTypeOf<Texture2D>());  // 5
        _services.assets->Deinitialize();
        // Reuses the environment chosen at start-up: a reboot neither loads the list nor checks
        // for a forced update again.
        co_await BootSession(withNewSaveGame, _options->Environment, status);  // 6
        _services.loading->HideLoading();                                      // 7
    } catch (...) {
        _state = BootState::Failed;
        Log::Exception("boot", std::current_exception());
    }
    // Reached after success and after a caught failure alike, so the error screen's action can
    // start another reboot.
    _rebooting = false;
}

}  // namespace orvo
