// Where the application's own logic begins: boot chooses the environment (with a 10 s limit per attempt and a
// retry behind the error screen's button), builds a meta-game session with the shared scenes and the user
// interface over it, opens the first screen, and rebuilds all of it on demand (reboot).
//
//   Boot boot(services);
//   routines.Start(boot.StartUp());   // the loading screen steps through the boot status keys
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boot/boot_front_end.h"
#include "boot/environment_config.h"
#include "boot/session_factory.h"
#include "engine/core/event.h"
#include "engine/core/reactive.h"
#include "engine/core/routine.h"
#include "engine/core/task.h"

namespace orvo {

class IAssetManagementFacade;
class IBootLocalization;
class IErrorView;
class IPitchController;
class IPlatformSession;
class UIErrorPresenter;

struct BootOptions {
    EnvSettings Environment;
    /// Asks the offline session to start from a new save; the environment choice and reboots pass false.
    bool WithNewSave = false;
};

/// How long one stage of a boot took, from the boot's start (a benchmark and the log read these).
struct BootStageTime {
    std::string stage;
    double secondsSinceStart = 0;
};

enum class BootState { ChoosingEnvironment, BuildingSession, Running, Rebooting, Failed };

/// Everything boot drives. Only `loading`, `errorView` and `assets` are required; the rest has defaults.
struct BootServices {
    IUIBootLoading* loading = nullptr;
    IErrorView* errorView = nullptr;
    IAssetManagementFacade* assets = nullptr;
    IUIUserDataConsentCollection* consent = nullptr;
    /// The screens and shared services; none: nothing in front (headless).
    IBootFrontEnd* frontEnd = nullptr;
    /// The front-end stadium; none: no pitch.
    IPitchController* pitches = nullptr;
    /// The session compositions; the metagame client's own when null.
    std::shared_ptr<IMetagameSessionFactory> sessions;
    /// Loads the environment list; EnvironmentLoader::Load over EnvironmentSource::ForThisBuild when empty.
    std::function<Task<EnvLoadResult>(std::optional<std::string> forcedName)> loadEnvironments;
    /// The device's platform session; PlatformSessionFactory's when empty.
    std::function<std::unique_ptr<IPlatformSession>()> createPlatformSession;
    /// The boot texts; the built-in table when null.
    std::shared_ptr<IBootLocalization> localization;
    /// Opens a web address in the browser; UrlOpener::Open when empty. Only http(s) addresses reach it.
    std::function<bool(const std::string&)> openUrl;
    /// Whether the device can reach the internet (asked on any thread); reachable when empty.
    std::function<bool()> internetReachable;
    /// The process's arguments; CommandLine's when empty.
    std::vector<std::string> commandLine;
    bool useCommandLine = true;
    /// Points the content platform at the chosen environment's storage (its `StorageBaseUrl`, never empty
    /// here), for instance `PointDeliveryAtStorage`; none: the platform keeps the catalog the process gave it
    /// (ORVO_CONTENT_URL).
    std::function<void(const std::string& storageBaseUrl)> pointContentAt;
    /// The application's version text, compared with the stored effect warm-up's; BuildInfo's when empty.
    std::string appVersion;
    /// Runs inside the editor: the offline session checks every command with the server emulation.
    bool inEditor = false;
    double environmentTimeoutSeconds = 10.0;
};

class Boot {
public:
    static constexpr double ENVIRONMENT_CONFIG_LOADING_TIMEOUT_SEC = 10.0;
    static constexpr const char* VFX_WARMUP_APP_VERSION_PREF_KEY = "VfxWarmup_LastAppVersion";
    static constexpr const char* kFirstScreen = "UIContentUpdateAndFTUECheck";
    static constexpr const char* kSpriteLabel = "Icons";

    explicit Boot(BootServices services);
    /// Stops what still runs, then disposes the session, the error presenter, the platform session and the
    /// boot localisation, in that order.
    ~Boot();
    Boot(const Boot&) = delete;
    Boot& operator=(const Boot&) = delete;

    /// Starts the start-up routine (choose the environment, build the first session) on boot's own
    /// routines. It never fails: a failure of the session goes to the log as an exception, where the error
    /// presenter shows it.
    void Start();
    /// The environment choice with its retries; ends only with an environment.
    Task<BootOptions> GetBootOptionsAsync(std::shared_ptr<Subject<std::string>> status);
    /// Builds one session and the front end over it, then opens the first screen.
    Task<> BootSession(bool withNewSaveGame, EnvSettings environment,
                       std::shared_ptr<Subject<std::string>> status);
    /// Tears the user interface and the session down and builds them again with the same environment
    /// (fire-and-forget). A reboot asked for while one runs is ignored.
    void RebootSession(bool withNewSaveGame);
    /// The action handed to the error presenter, the user interface and the inactivity tracker.
    std::function<void()> RebootAction();

    /// The value after "-forceEnv" (any letter case), or none; a "-forceEnv" in last place is ignored.
    static std::optional<std::string> GetEnvironmentOverrideArg(const std::vector<std::string>& arguments);
    /// Deletes every stored preference but the login ids and the boot locale.
    static void DeleteStoredPreferences();
    /// The remote-content base address: "invalid" until an environment is chosen.
    static const std::string& RemoteContentBaseUrl();
    /// The remote catalog of a storage: "catalog.json" in the folder `storageBaseUrl` names.
    static std::string RemoteCatalogOf(const std::string& storageBaseUrl);
    /// Takes the process's AssetDelivery's remote catalog from the storage (a `pointContentAt`).
    static void PointDeliveryAtStorage(const std::string& storageBaseUrl);

    BootState State() const { return _state; }
    const std::optional<BootOptions>& Options() const { return _options; }
    IDataModel* DataModel() const { return _session.dataModel.get(); }
    /// The running session's model, for whoever must keep it in memory past the boot (the screens that read
    /// it may outlive it by a frame or a load).
    std::shared_ptr<IDataModel> SharedDataModel() const { return _session.dataModel; }
    /// Sessions built so far (a reboot builds one more).
    int SessionsBuilt() const { return _sessionsBuilt; }
    /// The stages of the latest boot or reboot, in order, timed from its start.
    const std::vector<BootStageTime>& StageTimes() const { return _stageTimes; }
    /// When the latest boot or reboot began.
    std::chrono::steady_clock::time_point StartedAt() const { return _bootStart; }
    /// Every status key pushed, as it is pushed.
    Event<const std::string&>& StatusPushed() { return _statusPushed; }
    IBootLocalization& Localization() { return *_localization; }
    UIErrorPresenter* GlobalErrorPresenter() const { return _globalErrorPresenter.get(); }

private:
    struct EnvironmentAttempt;
    Task<> StartUp();
    static Task<> RunLoad(std::shared_ptr<EnvironmentAttempt> attempt,
                          std::function<Task<EnvLoadResult>(std::optional<std::string>)> load,
                          std::optional<std::string> forced);
    Task<> Reboot(bool withNewSaveGame);
    std::shared_ptr<Subject<std::string>> NewStatusStream();
    void Stage(const std::string& name);
    void OpenAddress(const std::string& address);

    BootServices _services;
    IBootFrontEnd _noFrontEnd;
    IBootFrontEnd& _frontEnd;
    std::shared_ptr<IBootLocalization> _localization;
    std::shared_ptr<IPlatformSession> _platformSession;
    std::unique_ptr<UIErrorPresenter> _globalErrorPresenter;
    std::optional<BootOptions> _options;
    BootSessionResult _session;
    /// The previous session's model, stopped: its screens and their loads in flight may still read it.
    std::shared_ptr<IDataModel> _retiredModel;
    BootState _state = BootState::ChoosingEnvironment;
    bool _rebooting = false;
    int _sessionsBuilt = 0;
    std::chrono::steady_clock::time_point _bootStart;
    std::vector<BootStageTime> _stageTimes;
    Event<const std::string&> _statusPushed;
    Disposable _statusSubscription;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    RoutineSet _routines;  // last: stopped first
};

}  // namespace orvo
