/*
 * Puts one screen template on the stage's canvas and lets the caller press or select objects on
 * it. A name is first resolved to a template path; a template with a panel on its root is then
 * opened through a panel manager over a shipped data model, while for others the caller starts an
 * offline session, places the template and shows its panels. Everything hangs below the object
 * "Canvas", so the stage scene must be loaded first. The session object owns the data the panels
 * read and has to be kept for as long as the screen is drawn.
 */
#include "apps/orvo-lab/view_screen.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/content/content.h"
#include "engine/core/scheduler.h"
#include "engine/loc/localization_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "foundation/platform/platform_session.h"
#include "metagame/client/session/metagame_session_offline.h"
#include "metagame/model/helpers/meta_helpers.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/screens/squad/cards/ui_squad_card.h"
#include "ui/screens/squad/display/ui_bench_display.h"
#include "ui/screens/squad/display/ui_bench_loop_scroll_viewer.h"
#include "ui/screens/squad/display/ui_squad_display.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/squad/info/ui_character_info.h"
#include "foundation/blackboard/blackboard.h"
#include "metagame/model/data/user_data.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/screens/squad/panels/ui_squad_select_panel.h"
#include "ui/screens/squad/squad_session.h"

namespace orvo::lab {
namespace {

constexpr const char* kGallery = "ui/gallery/UIGallery";

// With no dot or slash allowed, a name cannot form a path, so "squad/UISquadSelect" is refused.
// The cast is needed because isalnum is undefined for negative char values.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name.size() <= 128 && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

SceneObject& StageCanvas(SceneManager& scenes) {
    SceneObject* canvas = scenes.Find("Canvas");
    if (!canvas)
        throw std::runtime_error(fmt::format("the scene {} has no object \"Canvas\"", kScreenStage));
    return *canvas;
}

}  // namespace

// On success the result is relative to the content root and has no extension, the form in which
// templates are loaded; error is written only on failure.
std::optional<std::string> FindScreenTemplate(const std::string& name, std::string& error) {
    if (!IsPlainName(name)) {
        error = fmt::format("--screen \"{}\" is not a screen name (letters, digits, '_' and '-')", name);
        return std::nullopt;
    }
    if (name == "UIGallery" || name == "Gallery")
        return std::string(kGallery);
    const std::filesystem::path root = Content::Main().Root();
    std::error_code failure;
    std::vector<std::filesystem::path> found;
    // With the error code, a folder that cannot be opened gives an empty walk instead of an
    // exception, and the search ends in the "no screen" message below.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "ui", failure)) {
        if (entry.is_regular_file() && entry.path().filename() == name + ".yaml")
            found.push_back(entry.path());
    }
    if (found.empty()) {
        error =
            fmt::format("no screen \"{}\": there is no {}.yaml below {}", name, name, (root / "ui").string());
        return std::nullopt;
    }
    // A directory walk has no fixed order. Sorting makes the choice repeatable when two folders
    // hold the same file name: ui/a/X.yaml wins over ui/b/X.yaml.
    std::sort(found.begin(), found.end());
    return std::filesystem::relative(found.front(), root).replace_extension().generic_string();
}

namespace {

/// The panel manager on the stage's canvas, over the shipped game's player, with templates by screen name.
struct PanelSession {
    // Only starts the opening: the task carries on while the caller runs frames, so the panel need
    // not be there when the constructor returns.
    PanelSession(SceneManager& stage, const std::string& screenName) : scenes(&stage) {
        Ref<SceneObject> root = stage.CreateObject("UIManager");
        root->SetParent(&StageCanvas(stage), false);
        squadtest::Stretch(*root);
        manager = &squadtest::MakePanelManager(stage, *root, assets);
        // The lambda takes parameters and captures nothing, because the lambda object is gone
        // after this statement while the coroutine may still be waiting. Parameters are copied
        // into the coroutine; captures would dangle. The two pointers lead to objects that the
        // session keeps.
        [](UIManager* ui, IDataModel* model, std::string name) -> Task<> {
            co_await LocalizationSystem::Main().InitializeAsync();
            co_await ui->Initialize(model, [] {});
            if (name == UISquadSelectPanel::SwapDisplayScreen) {
                // The swap popup opens from the squad screen: its second card and the bench's fourth.
                Ref<UIPanel> squad = co_await ui->OpenUIPanelTask("UISquadSelect", false);
                auto* select = dynamic_cast<UISquadSelectPanel*>(squad.Get());
                co_await Scheduler::NextFrame();  // the bench fills its cells in its first frame
                if (select == nullptr || select->SquadDisplay()->CardInSlot(1) == nullptr)
                    throw std::runtime_error("the squad screen has no card to swap");
                // Slots count from 0, so slot 1 is the second card. It is clicked before the bench
                // card, which is then taken as its partner in the swap.
                select->SquadDisplay()->CardInSlot(1)->OnItemClicked();
                std::vector<UISquadCard*> bench = select->BenchDisplay()->List()->VisibleCards();
                if (bench.size() < 4)
                    throw std::runtime_error("the squad screen's bench has no card to swap in");
                bench[3]->OnItemClicked();
                co_return;
            }
            if (name == "UICharacterInfo") {
                // The footballer screen shows the player's first unlocked footballer, as a card's tap would.
                for (const UserCharacterData& character : model->Current()->GetUserData().CharactersData)
                    if (character.IsUnlocked) {
                        // The id must be on the blackboard before the panel opens below. With no
                        // unlocked footballer nothing is set and the panel opens all the same.
                        ui->GetBlackboard().SetValue(UICharacterInfo::SelectedCharacterId, character.Id);
                        break;
                    }
            }
            co_await ui->OpenUIPanelTask(std::move(name), false);
        }(manager, &model, screenName)
                                                 .Forget();
    }
    // A destructor's body runs before the members are destroyed, so the model and assets are still
    // alive while the scene objects go.
    ~PanelSession() { scenes->UnloadAll(); }  // nothing on the stage outlives the player it shows

    SceneManager* scenes;
    squadtest::ShippedDataModel model;
    squadtest::ContentPanelAssets assets;
    UIManager* manager = nullptr;
};

}  // namespace

// Null is not an error: it tells the caller that the template has no panel on its root and needs
// PlaceScreen and a ScreenSession instead.
std::shared_ptr<void> OpenPanelScreen(SceneManager& scenes, const std::string& templatePath) {
    std::shared_ptr<SceneObject> prototype = Content::Main().Prototype(templatePath);
    if (prototype && prototype->GetComponent<UIPanel>() != nullptr)
        return std::make_shared<PanelSession>(scenes, prototype->GetName());
    return nullptr;
}

// The result can be null, so the caller checks it before showing the screen.
SceneObject* PlaceScreen(SceneManager& scenes, const std::string& templatePath) {
    SceneObject* screen = Content::Main().Instantiate(templatePath, &StageCanvas(scenes), &scenes).Get();
    if (screen && !screen->IsActiveSelf())
        screen->SetActive(true);  // panels wait hidden until shown
    return screen;
}

// Blocks until the session is ready, calling runFrame so that the waiting tasks can advance. The
// caller's loop must already be started.
ScreenSession::ScreenSession(SceneManager& scenes, const std::function<void()>& runFrame) {
    std::error_code ignored;
    // The object's address in the folder name keeps the save files of sessions that exist at the
    // same time apart.
    std::filesystem::path folder = std::filesystem::temp_directory_path(ignored) /
                                   fmt::format("orvo-lab-screen-{}", static_cast<const void*>(this));
    std::filesystem::create_directories(folder, ignored);
    _folder = folder.string();

    SceneObject& canvas = StageCanvas(scenes);
    Ref<SceneObject> holder = scenes.CreateObject("UIManager");
    holder->SetParent(&canvas, false);
    UIManager& manager = holder->AddComponent<UIManager>();
    const Ref<SceneObject> parent(&canvas);
    // The stage has a single canvas, so all six layers of the manager share it as their parent.
    manager._HUDParent = manager._ScreenParent = manager._PopupParent = parent;
    manager._NotificationParent = manager._NavBarParent = manager._AdModalParent = parent;

    Task<> texts = LocalizationSystem::Main().InitializeAsync();
    OfflineSessionOptions options;
    options.savePath = (folder / "OfflineSave.dat").string();
    const DateTime day = DateTimeHelper::StringToUTCDateTime("2027-01-10T12:00:00Z");
    // The clock always gives the same moment, so anything the screen derives from the time looks
    // the same on every run.
    options.deviceClock = [day] { return day; };
    // Static, so the pointer handed to the session stays valid for as long as any session may use
    // it.
    static PlatformSessionGeneric platform;
    Task<OfflineSession> start = MetagameSessionOffline::Create(
        true, {}, false, &platform, [] {}, options);
    // The limit turns a start that never finishes into an error instead of an endless loop.
    for (int frame = 0; frame < 600 && !(start.IsCompleted() && texts.IsCompleted()); ++frame)
        runFrame();
    texts.Result();
    if (!start.IsCompleted())
        throw std::runtime_error("the offline session did not start within 600 frames");
    _session = std::make_shared<OfflineSession>(std::move(start.Result()));
}

ScreenSession::~ScreenSession() {
    // Takes the error code form so that a folder that cannot be removed does not throw out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
}

// Without a data model the screen stays as placed and no panel is initialized.
void ScreenSession::Show(SceneObject& screen) {
    if (!_session->dataModel)
        return;
    // The screen's own panel first, then the bars it holds (a gallery's currency and navigation bars).
    std::vector<Ref<UIPanel>> panels;
    if (UIPanel* own = screen.GetComponent<UIPanel>())
        panels.emplace_back(own);
    for (UIPanel* nested : screen.GetComponentsInChildren<UIPanel>(true)) {
        // The search can return the screen's own panel as well; skipping it here avoids
        // initializing it twice.
        if (&nested->GetSceneObject() != &screen)
            panels.emplace_back(nested);
    }
    for (const Ref<UIPanel>& panel : panels) {
        // Showing one panel may destroy another, which is why the list holds references and each
        // is tested before use.
        if (!panel)
            continue;
        // The panel gets its data before it is shown, so that it has something to display.
        panel->Initialize(_session->dataModel.get());
        panel->ShowUI();
    }
}

namespace {
SceneObject& FindOnScreen(SceneManager& scenes, const std::string& path, const char* option) {
    // A path inside any screen on the canvas, however deep the manager placed it.
    std::vector<SceneObject*> open{&StageCanvas(scenes)};
    // Searches level by level from the canvas, so the match nearest to it wins. The list grows
    // during the loop, which is why it is walked by index: push_back could invalidate iterators.
    for (std::size_t next = 0; next < open.size(); ++next) {
        if (SceneObject* target = open[next]->FindChild(path))
            return *target;
        for (const auto& child : open[next]->Children())
            open.push_back(child.get());
    }
    throw std::runtime_error(fmt::format("{}: nothing at \"{}\" on the canvas", option, path));
}
}  // namespace

// Throws both when the path leads nowhere and when the object there does not take a click, so a
// mistyped path ends the command instead of giving a misleading picture.
void ClickOnScreen(SceneManager& scenes, const std::string& path) {
    SceneObject& target = FindOnScreen(scenes, path, "--click");
    if (!UIClickWiring::Click(target))
        throw std::runtime_error(fmt::format("--click: \"{}\" is not a button", path));
}

void SelectOnScreen(SceneManager& scenes, const std::string& path) {
    UiEventSystem::SelectObject(&FindOnScreen(scenes, path, "--select"));
}


}  // namespace orvo::lab
