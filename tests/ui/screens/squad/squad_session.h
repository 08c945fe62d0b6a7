// The squad screens over the shipped configuration: a player who has unlocked more than the starting five,
// a data model whose operations run the real commands on the real model (and count what they send), and
// panel templates delivered from the content folder by screen name. Used by the tests and by the lab's
// screen view.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/client/services/leaderboards.h"
#include "metagame/model/commands/model_command.h"
#include "metagame/model/configs/config_loading.h"
#include "metagame/model/data/time_context.h"
#include "metagame/model/helpers/meta_helpers.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "support/null_asset_facade.h"
#include "ui/framework/manager/ui_manager.h"

namespace orvo::squadtest {

inline std::shared_ptr<const IConfigSource> ShippedConfigs() {
    static std::shared_ptr<const IConfigSource> configs = [] {
        Content content(Content::DefaultRoot());
        return std::shared_ptr<const IConfigSource>(ConfigLoading::LoadSource(content, "Configs"));
    }();
    return configs;
}

inline DateTime SessionStart() { return DateTime::FromParts(2027, 1, 10, 12, 0, 0, 0, DateTimeKind::Utc); }

/// Counts the squad reports the screens send.
class CountingAnalytics final : public IAnalytics {
public:
    void SendEvent(const std::string&, const std::map<std::string, std::string>&) override {}
    std::string GetAnalyticsId() override { return "squad"; }
    void SendTeamEditEvent(int index, const std::vector<std::string>& oldIds, const std::vector<std::string>& newIds) override {
        teamEdits.push_back({index, oldIds, newIds});
    }
    struct TeamEdit {
        int index;
        std::vector<std::string> oldIds, newIds;
    };
    std::vector<TeamEdit> teamEdits;
};

/// A new player of the shipped game who has also unlocked `extra` footballers (in that order, a minute apart).
class ShippedDataModel final : public IDataModel, public IDataModelOperations {
public:
    explicit ShippedDataModel(const std::vector<std::string>& extra = DefaultExtras(), int teamPoints = 12,
                              std::shared_ptr<const IConfigSource> configs = ShippedConfigs())
        : _configs(std::move(configs)) {
        auto clock = std::make_shared<FixedTimeContext>(SessionStart());
        UserData data = InitialUserDataFactory(_configs).CreateInitial("squad-player", SessionStart());
        int minute = 0;
        for (const std::string& id : extra) {
            for (UserCharacterData& character : data.CharactersData) {
                if (character.Id == id) {
                    character.IsUnlocked = true;
                    character.ObtainedTimestamp = DateTimeHelper::AddSeconds(SessionStart(), 60 * ++minute);
                }
            }
        }
        data.Currencies["TeamPoints"] = teamPoints;
        leaderboards = std::make_shared<LeaderboardFacadeOffline>(*_configs, data);
        _model = std::make_shared<MetaGameModel>(_configs, std::move(data), clock);
        _current.SetValue(_model);
    }
    static std::vector<std::string> DefaultExtras() {
        return {"fs_dash", "fin_vega", "pro_wall", "pm_maestro", "gk_ivy", "fin_titan", "cap_leo", "gk_zen", "pm_nova"};
    }

    MetaModelSnapshot Current() const override { return _current.Value(); }
    Observable<MetaModelSnapshot> Updates() const override { return _current.AsObservable(); }
    const IConfigSource& Configs() const override { return *_configs; }
    IDataModelOperations& Ops() override { return *this; }
    IAnalytics& Analytics() override { return analytics; }
    bool HasConfigChanged() const override { return false; }
    void StartMatch(const std::string&, bool) override {}
    Task<> EndMatch(PlayerEndMatchStats, std::string, bool) override { co_return; }
    /// A sync: counted, held while `syncGate` is, then the server's copy (`serverCopy`, when set) replaces
    /// the client's.
    Task<> SyncUserData() override {
        ++syncs;
        if (std::shared_ptr<TaskCompletionSource<bool>> gate = syncGate)
            co_await gate->GetTask();
        if (serverCopy)
            Edit(serverCopy);
    }
    Task<> SetDataCollectionData(DataCollectionPopupResults) override { co_return; }
    const std::string& EnvironmentName() const override { return _environment; }
    std::shared_ptr<ILeaderboardFacade> Leaderboards() const override { return leaderboards; }

    bool Run(std::shared_ptr<IModelCommand> command) override {
        const IModelCommand& sent = *command;
        ++commands[typeid(sent).name()];
        try {
            CommandOutcome outcome = RunCommand(*_current.Value(), *command, SessionStart());
            _current.SetValue(std::make_shared<MetaGameModel>(std::move(outcome.Model)));
        } catch (const std::exception& error) {
            refusals.push_back(error.what());
            return false;
        }
        return true;
    }
    /// How many commands of type C were sent.
    template <typename C>
    int Sent() const {
        auto found = commands.find(typeid(C).name());
        return found != commands.end() ? found->second : 0;
    }
    const UserData& Data() const { return _current.Value()->GetUserData(); }
    /// Changes the player's data as a sync from the server would, and publishes it.
    template <typename F>
    void Edit(F&& change) {
        auto edited = std::make_shared<MetaGameModel>(*_current.Value());
        change(edited->MutableUserData());
        _current.SetValue(edited);
    }

    CountingAnalytics analytics;
    /// The generated board of an offline session around this player; tests may put another in its place.
    std::shared_ptr<ILeaderboardFacade> leaderboards;
    int syncs = 0;
    std::shared_ptr<TaskCompletionSource<bool>> syncGate;
    std::function<void(UserData&)> serverCopy;
    std::map<std::string, int> commands;
    std::vector<std::string> refusals;

private:
    std::shared_ptr<const IConfigSource> _configs;
    std::shared_ptr<const MetaGameModel> _model;
    ReactiveProperty<MetaModelSnapshot> _current;
    std::string _environment = "Squad";
};

/// Panel templates by screen name: NAME.yaml below the content's ui/ folder.
class ContentPanelAssets final : public testsupport::NullAssetFacade {
public:
    Task<std::shared_ptr<void>> LoadAsset(AssetKey key, AssetType, CancellationToken) override {
        const std::string name = key.ToString();
        const std::filesystem::path root = Content::Main().Root();
        std::error_code failure;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "ui", failure)) {
            if (entry.is_regular_file() && entry.path().filename() == name + ".yaml") {
                const std::string path = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
                co_return std::static_pointer_cast<void>(Content::Main().BuildTemplate(path));
            }
        }
        co_return nullptr;
    }
};

/// Makes `object` fill its parent's rectangle.
inline void Stretch(SceneObject& object) {
    auto* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr)
        rect = &object.AddComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
}

/// The panel manager on `root` (a canvas or an object on one), with a parent per panel type, screens at the
/// back and the bars and popups over them, delivering templates from `assets`.
inline UIManager& MakePanelManager(SceneManager& scenes, SceneObject& root, IAssetManagementFacade& assets) {
    std::vector<Ref<SceneObject>> parents;
    for (const char* name : {"Screens", "HUD", "Popups", "Notifications", "NavBars", "AdModals"}) {
        Ref<SceneObject> parent = scenes.CreateObject(name);
        parent->SetParent(&root, false);
        Stretch(*parent);
        parents.push_back(parent);
    }
    auto& manager = root.AddComponent<UIManager>();
    manager._ScreenParent = parents[0];
    manager._HUDParent = parents[1];
    manager._PopupParent = parents[2];
    manager._NotificationParent = parents[3];
    manager._NavBarParent = parents[4];
    manager._AdModalParent = parents[5];
    manager._modalNames.clear();
    manager.SetAssets(&assets);
    return manager;
}

}  // namespace orvo::squadtest
